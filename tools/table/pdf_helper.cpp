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

#include "places/shown.h"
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

std::string LimitText(std::chrono::milliseconds limit) {
  const long long ms = limit.count();
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// The maker's own message among what it writes on its standard error: the
// first line that starts with kHelperMessageStart, without it. Only as
// much of it is kept as can be shown, and nothing of the other lines, so
// that no amount of errors takes more memory than that.
class HelperMessage {
 public:
  void Take(std::string_view bytes) {
    while (!found_ && !bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      Keep(bytes.substr(0, end));
      if (end == std::string_view::npos) {
        return;
      }
      EndLine();
      bytes.remove_prefix(end + 1);
    }
  }
  // The message, or nothing; a last line without its line feed counts too.
  std::optional<std::string> Message() {
    EndLine();
    if (!found_) {
      return std::nullopt;
    }
    return line_.substr(kHelperMessageStart.size());
  }

 private:
  // More bytes than any cut of Shown at kHelperMessageColumns shows, with
  // room for the "…" that says there was more.
  static constexpr std::size_t kKept = 4 * kHelperMessageColumns + 16;

  void Keep(std::string_view piece) {
    if (line_.size() < kHelperMessageStart.size() + kKept) {
      line_.append(piece.substr(0, kHelperMessageStart.size() + kKept - line_.size()));
    }
  }
  void EndLine() {
    if (found_) {
      return;
    }
    found_ = line_.starts_with(kHelperMessageStart);
    if (!found_) {
      line_.clear();
    }
  }

  std::string line_;
  bool found_ = false;
};

// How Drain ended.
enum class Drained { kBothClosed, kDeadline, kTooMuch };

// Reads both pipes to their ends, so that neither side can block the other:
// the output into *out, up to kMaxPageBytes, and the errors into *message.
Drained Drain(int outFd, int errFd, long long deadlineMs, std::string* out,
              HelperMessage* message) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  int open = 2;
  bool tooMuch = false;
  char buf[65536];
  while (open > 0 && !tooMuch) {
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
        const std::string_view bytes(buf, static_cast<std::size_t>(n));
        if (i == 1) {
          message->Take(bytes);
        } else if (out->size() + bytes.size() > kMaxPageBytes) {
          tooMuch = true;
        } else {
          out->append(bytes);
        }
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
  return tooMuch ? Drained::kTooMuch : open == 0 ? Drained::kBothClosed : Drained::kDeadline;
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
  // In a group of its own the maker is no longer in the terminal's
  // foreground, where a read of it would stop it.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const StopSignalsHeld held;
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group, so that it is ended with whatever it started.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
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
  const long long deadline = DeadlineAfterMs(limit.count());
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
  HelperMessage message;
  const Drained drained = Drain(outPipe[0], errPipe[0], deadline, pdf, &message);
  const bool ended = drained == Drained::kBothClosed && ChildEndedBy(*pid, deadline);
  // Also after an end of its own: nothing it started may outlive it.
  EndChildGroup(*pid, ended ? 0 : kChildGraceMs);
  WatchChild(0);
  const int status = ReapChild(*pid);
  if (drained == Drained::kTooMuch) {
    pdf->clear();
    *error = std::string(kHelperName) + " wrote more than " +
             std::to_string(kMaxPageBytes / (1024 * 1024)) +
             " MB, more than a page can be, and was stopped";
    return false;
  }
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
  const std::optional<std::string> said = message.Message();
  if (status == -1) {
    *error = std::string(kHelperName) + " ended unseen: it was reaped elsewhere";
  } else if (exitedOk) {
    *error = std::string(kHelperName) + " ended with status 0 but wrote no whole PDF (" +
             std::to_string(pdf->size()) + " bytes)";
  } else if (said) {
    *error = Shown(*said, kHelperMessageColumns);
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
