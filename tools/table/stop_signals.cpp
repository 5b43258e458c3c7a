#include "tools/table/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace minasera::tools {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<pid_t> child{0};
// The handler reads the name only while armed is set, and the name is
// written only while it is clear.
char tempName[4096];
std::atomic<bool> armed{false};

void OnStop(int sig) {
  if (const pid_t pid = child.load(); pid > 0) {
    kill(pid, SIGTERM);
  }
  if (armed.load()) {
    unlink(tempName);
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
    sigaction(sig, &action, nullptr);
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

}  // namespace minasera::tools
