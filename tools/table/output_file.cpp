#include "tools/table/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/table/rejection.h"
#include "tools/table/shown.h"

namespace minasera::tools {

namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The temporary file beside the target; removed again unless released.
class TempFile {
 public:
  explicit TempFile(const std::string& pattern) : name_(pattern.begin(), pattern.end()) {
    name_.push_back('\0');
    fd_ = mkostemp(name_.data(), O_CLOEXEC);
  }
  ~TempFile() {
    if (fd_ >= 0) {
      close(fd_);
    }
    if (!released_) {
      unlink(name_.data());
    }
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const char* name() const { return name_.data(); }
  int Close() {
    const int r = close(fd_);
    fd_ = -1;
    return r;
  }
  void Release() { released_ = true; }

 private:
  std::vector<char> name_;
  int fd_ = -1;
  bool released_ = false;
};

}  // namespace

OutputFile::OutputFile(const std::string& path) : shown_(Shown(path)), target_(path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* resolved = realpath(path.c_str(), nullptr)) {
      target_ = resolved;
      std::free(resolved);
    }
  }
  if (target_.empty() || target_.back() == '/' ||
      (stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
    throw Rejection{"cannot write " + shown_ + ": it is a directory"};
  }
  const std::size_t slash = target_.rfind('/');
  dir_ = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string dir = dir_.empty() ? "." : dir_;
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    throw Rejection{"cannot write " + shown_ + ": " + Reason(errno)};
  }
  if (access(target_.c_str(), F_OK) == 0 && access(target_.c_str(), W_OK) != 0) {
    throw Rejection{"cannot write " + shown_ + ": " + Reason(errno)};
  }
  // Permissions do not tell everything (a read-only or special file system,
  // no inodes left): a temporary file made and removed at once does.
  const TempFile probe(TempPattern());
  if (!probe.ok()) {
    throw Rejection{"cannot write " + shown_ + ": " + Reason(errno)};
  }
}

std::string OutputFile::TempPattern() const {
  return dir_ + "." + target_.substr(dir_.size()) + ".XXXXXX";
}

std::string OutputFile::Commit(std::string_view bytes) const {
  TempFile temp(TempPattern());
  std::string failure = temp.ok() ? "" : Reason(errno);
  while (failure.empty() && !bytes.empty()) {
    const ssize_t n = write(temp.fd(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      failure = n < 0 ? Reason(errno) : "nothing written";
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  if (failure.empty() && fchmod(temp.fd(), NewFileMode()) != 0) {
    failure = Reason(errno);
  }
  if (failure.empty() && fsync(temp.fd()) != 0) {
    failure = Reason(errno);
  }
  if (failure.empty() && temp.Close() != 0) {
    failure = Reason(errno);
  }
  if (failure.empty() && rename(temp.name(), target_.c_str()) != 0) {
    failure = Reason(errno);
  }
  if (!failure.empty()) {
    return "cannot write " + shown_ + ": " + failure;
  }
  temp.Release();
  return {};
}

}  // namespace minasera::tools
