#include "tools/table/pdf_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "tools/table/child_process.h"
#include "tools/table/stop_signals.h"

extern char** environ;

namespace minasera::tools {

namespace {

constexpr const char* kHelperName = "minasera-table-pdf";

bool IsExecutable(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  return line;
}

std::string LimitText(std::chrono::milliseconds limit) {
  const long long ms = limit.count();
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// Reads both pipes to their ends, so that neither side can block the other.
// False when the clock reaches deadlineMs with a pipe still open.
bool Drain(int outFd, int errFd, long long deadlineMs, std::string* out, std::string* err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {out, err};
  int open = 2;
  char buf[65536];
  while (open > 0) {
    const long long left = deadlineMs - MonotonicMs();
    if (left <= 0) {
      break;
    }
    const int ready = poll(fds, 2, static_cast<int>(left < 60000 ? left : 60000));
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& p : fds) {
    if (p.fd >= 0) {
      close(p.fd);
    }
  }
  return open == 0;
}

// Starts helper with its output on the write ends, watched by the stop
// handlers from its first instant: the stop signals are held back until the
// watch is set, and the child starts with the mask from before and their
// default actions. Returns the pid, or the posix_spawn error in *failure.
std::optional<pid_t> Spawn(const std::string& helper, std::vector<char*>& argv, int outFd,
                           int errFd, int* failure) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  const StopSignalsHeld held;
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setsigmask(&attr, &held.MaskBefore());
  posix_spawnattr_setsigdefault(&attr, &held.ToDefault());
  pid_t pid = -1;
  *failure = posix_spawn(&pid, helper.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (*failure != 0) {
    return std::nullopt;
  }
  WatchChild(pid);
  return pid;
}

}  // namespace

std::string ProgramPath(std::string_view procExe, std::string_view argv0) {
  if (!procExe.empty()) {
    return std::string(procExe);
  }
  if (argv0.find('/') != std::string_view::npos) {
    return std::string(argv0);
  }
  return {};
}

std::string FindPdfHelper(const std::string& programPath, std::string_view installedRelative,
                          std::string_view installedAbsolute) {
  std::vector<std::string> candidates;
  if (programPath.empty()) {
    candidates.emplace_back(installedAbsolute);
  } else {
    const std::string dir = programPath.substr(0, programPath.rfind('/'));
    candidates = {dir + "/" + kHelperName, dir + "/" + std::string(installedRelative)};
  }
  for (const std::string& candidate : candidates) {
    if (!candidate.empty() && IsExecutable(candidate)) {
      return candidate;
    }
  }
  return {};
}

bool IsWholePdf(std::string_view bytes) {
  constexpr std::string_view kHead = "%PDF-";
  constexpr std::string_view kTail = "%%EOF";
  const std::size_t end = bytes.find_last_not_of(std::string_view(" \t\r\n\f\0", 6));
  if (end == std::string_view::npos) {
    return false;
  }
  const std::string_view body = bytes.substr(0, end + 1);
  return body.size() >= kHead.size() + kTail.size() && body.starts_with(kHead) &&
         body.ends_with(kTail);
}

bool RunPdfHelper(const std::string& helper, const PageRequest& request, std::string* pdf,
                  std::string* error, std::chrono::milliseconds limit) {
  const long long deadline = MonotonicMs() + limit.count();
  pdf->clear();
  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    *error = std::string("cannot start ") + kHelperName + ": " + std::strerror(errno);
    return false;
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    *error = std::string("cannot start ") + kHelperName + ": " + std::strerror(errno);
    close(outPipe[0]);
    close(outPipe[1]);
    return false;
  }
  std::vector<std::string> args = HelperArguments(request);
  std::string name = helper;
  std::vector<char*> argv = {name.data()};
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  int spawnError = 0;
  const std::optional<pid_t> pid = Spawn(helper, argv, outPipe[1], errPipe[1], &spawnError);
  close(outPipe[1]);
  close(errPipe[1]);
  if (!pid) {
    close(outPipe[0]);
    close(errPipe[0]);
    *error = std::string("cannot start ") + helper + ": " + std::strerror(spawnError);
    return false;
  }
  std::string err;
  const bool ended =
      Drain(outPipe[0], errPipe[0], deadline, pdf, &err) && ChildEndedBy(*pid, deadline);
  if (!ended) {
    EndChild(*pid, kChildGraceMs);
  }
  WatchChild(0);
  const int status = ReapChild(*pid);
  if (!ended) {
    pdf->clear();
    *error = std::string(kHelperName) + " did not finish within " + LimitText(limit) +
             " and was stopped";
    return false;
  }
  const bool exitedOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (exitedOk && IsWholePdf(*pdf)) {
    return true;
  }
  if (status == -1) {
    *error = std::string(kHelperName) + " ended unseen: it was reaped elsewhere";
  } else if (exitedOk) {
    *error = std::string(kHelperName) + " ended with status 0 but wrote no whole PDF (" +
             std::to_string(pdf->size()) + " bytes)";
  } else if (!err.empty()) {
    *error = FirstLine(err);
  } else if (WIFSIGNALED(status)) {
    *error = std::string(kHelperName) + " ended by signal " + std::to_string(WTERMSIG(status));
  } else {
    *error = std::string(kHelperName) + " ended with status " +
             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + " and no page";
  }
  pdf->clear();
  return false;
}

}  // namespace minasera::tools
