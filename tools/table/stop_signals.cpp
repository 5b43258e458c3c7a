#include "tools/table/stop_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "tools/table/child_process.h"

namespace minasera::tools {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<pid_t> child{0};
// The handler reads the name only while armed is set, and the name is
// written only while it is clear.
char tempName[4096];
std::atomic<bool> armed{false};

bool Ignored(int sig) {
  struct sigaction now {};
  return sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

void OnStop(int sig) {
  // The file first: it is quick, and a SIGKILL during the child's grace
  // then leaves nothing behind.
  if (armed.load()) {
    unlink(tempName);
  }
  if (const pid_t pid = child.load(); pid > 0) {
    EndChildGroup(pid, kChildGraceMs);
    ReapChild(pid);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  for (const int sig : kStopSignals) {
    sigaddset(&action.sa_mask, sig);
  }
  for (const int sig : kStopSignals) {
    if (!Ignored(sig)) {
      sigaction(sig, &action, nullptr);
    }
  }
}

void WatchChild(pid_t pid) {
  child.store(pid);
}

void WatchTempFile(const char* path) {
  armed.store(false);
  if (path == nullptr || std::strlen(path) >= sizeof tempName) {
    return;
  }
  std::strcpy(tempName, path);
  armed.store(true);
}

StopSignalsHeld::StopSignalsHeld() {
  sigset_t stops;
  sigemptyset(&stops);
  sigemptyset(&toDefault_);
  for (const int sig : kStopSignals) {
    sigaddset(&stops, sig);
    if (!Ignored(sig)) {
      sigaddset(&toDefault_, sig);
    }
  }
  pthread_sigmask(SIG_BLOCK, &stops, &before_);
}

StopSignalsHeld::~StopSignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace minasera::tools
