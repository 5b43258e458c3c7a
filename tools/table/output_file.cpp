#include "tools/table/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
  const std::string shown = Shown(path);
  struct stat st {};
  if (path.empty() || path.back() == '/' || (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
    throw Rejection{"cannot write " + shown + ": it is a directory"};
  }
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = dir + "." + base + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    throw Rejection{"cannot write " + shown + ": " + Reason(errno)};
  }
  temp_ = name.data();
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) {
    close(fd_);
  }
  if (!temp_.empty()) {
    unlink(temp_.c_str());
  }
}

std::string OutputFile::Commit(std::string_view bytes) {
  std::string failure;
  while (failure.empty() && !bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      failure = n < 0 ? Reason(errno) : "nothing written";
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  if (failure.empty() && fchmod(fd_, NewFileMode()) != 0) {
    failure = Reason(errno);
  }
  if (failure.empty() && fsync(fd_) != 0) {
    failure = Reason(errno);
  }
  const int closed = close(fd_);
  fd_ = -1;
  if (failure.empty() && closed != 0) {
    failure = Reason(errno);
  }
  if (failure.empty() && rename(temp_.c_str(), path_.c_str()) != 0) {
    failure = Reason(errno);
  }
  if (!failure.empty()) {
    return "cannot write " + Shown(path_) + ": " + failure;
  }
  temp_.clear();
  return {};
}

}  // namespace minasera::tools
