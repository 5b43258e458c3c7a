#include "tools/table/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>

namespace minasera::tools {

namespace {

void SleepMs(long long ms) {
  timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

}  // namespace

long long MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

long long DeadlineAfterMs(long long ms) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + (t.tv_nsec + 999999) / 1000000 + ms;
}

bool ChildEndedBy(pid_t pid, long long deadlineMs) {
  // Polled, not waited on: a blocking wait cannot be given a deadline. The
  // step grows from 1 ms, since a child that has just closed its output is
  // usually gone at once, to 20 ms for one that lingers.
  long long step = 1;
  for (;;) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
      if (errno == EINTR) {
        continue;
      }
      return true;
    }
    if (info.si_pid == pid) {
      return true;
    }
    const long long left = deadlineMs - MonotonicMs();
    if (left <= 0) {
      return false;
    }
    SleepMs(step < left ? step : left);
    step = step < 20 ? step * 2 : 20;
  }
}

void EndChildGroup(pid_t pid, long long graceMs) {
  kill(-pid, SIGTERM);
  ChildEndedBy(pid, DeadlineAfterMs(graceMs));
  kill(-pid, SIGKILL);
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
}

int ReapChild(pid_t pid) {
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, 0) == pid) {
      return status;
    }
    if (errno != EINTR) {
      return -1;
    }
  }
}

}  // namespace minasera::tools
