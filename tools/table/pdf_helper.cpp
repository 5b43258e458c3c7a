#include "tools/table/pdf_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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

// Reads both pipes to their ends, so that neither side can block the other.
void Drain(int outFd, int errFd, std::string* out, std::string* err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {out, err};
  int open = 2;
  char buf[65536];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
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
}

}  // namespace

std::string FindPdfHelper(const std::string& exePath, std::string_view installedRelative) {
  const std::size_t slash = exePath.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : exePath.substr(0, slash);
  for (const std::string& candidate :
       {dir + "/" + kHelperName, dir + "/" + std::string(installedRelative)}) {
    if (IsExecutable(candidate)) {
      return candidate;
    }
  }
  return {};
}

bool RunPdfHelper(const std::string& helper, std::string_view station, int year, std::string* pdf,
                  std::string* error) {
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
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  std::string stationArg(station);
  std::string yearArg = std::to_string(year);
  std::string name = helper;
  std::vector<char*> argv = {name.data(), stationArg.data(), yearArg.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    *error = std::string("cannot start ") + helper + ": " + std::strerror(spawned);
    return false;
  }
  std::string err;
  Drain(outPipe[0], errPipe[0], pdf, &err);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !pdf->empty()) {
    return true;
  }
  if (!err.empty()) {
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
