#include "tools/table/output_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "places/rejection.h"
#include "places/shown.h"
#include "tools/table/stop_signals.h"

namespace minasera::tools {

namespace {

// As many links as the kernel itself follows in one path.
constexpr int kMaxLinks = 40;

std::string Reason(int error) {
  return std::strerror(error);
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The directory part of path, with its "/" ("" for the current directory).
std::string DirOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Follows the symbolic links at the end of *path until a name that is no
// link (or does not exist). Returns 0, or the errno that stopped it (ELOOP
// for a chain longer than kMaxLinks).
int FollowLinks(std::string* path) {
  std::vector<char> buf(PATH_MAX + 1);
  for (int links = 0;; ++links) {
    struct stat st {};
    if (lstat(path->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      return 0;
    }
    if (links == kMaxLinks) {
      return ELOOP;
    }
    const ssize_t n = readlink(path->c_str(), buf.data(), buf.size());
    if (n < 0) {
      return errno;
    }
    if (static_cast<std::size_t>(n) >= buf.size()) {
      return ENAMETOOLONG;
    }
    if (n == 0) {
      return ENOENT;
    }
    const std::string to(buf.data(), static_cast<std::size_t>(n));
    // A relative link is relative to the directory that holds it; the
    // kernel resolves "dir/../x" the same way when the path is used.
    *path = to.front() == '/' ? to : DirOf(*path) + to;
  }
}

// What a path that exists may not be written as: a reason, or nullptr.
const char* KindRefused(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) {
    return "it is a directory";
  }
  return S_ISREG(st.st_mode) ? nullptr : "not a regular file";
}

// What the new file takes over from the one it replaces.
struct Kept {
  bool replacing = false;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
};

// Gives fd the owner, group and mode of kept, as far as this process may;
// returns the errno of a failed fchmod, else 0.
int Apply(int fd, const Kept& kept) {
  mode_t mode = kept.mode;
  if (kept.replacing && fchown(fd, kept.owner, kept.group) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), kept.group) != 0) {
    // The file's group is then one the old file did not give these rights.
    mode &= ~static_cast<mode_t>(S_IRWXG);
  }
  return fchmod(fd, mode) == 0 ? 0 : errno;
}

std::string WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return n < 0 ? Reason(errno) : "nothing written";
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// The bytes, owner and mode of a file, synced to the disk.
std::string Fill(int fd, std::string_view bytes, const Kept& kept) {
  std::string failure = WriteAll(fd, bytes);
  if (const int error = failure.empty() ? Apply(fd, kept) : 0; error != 0) {
    failure = Reason(error);
  }
  if (failure.empty() && fsync(fd) != 0) {
    failure = Reason(errno);
  }
  return failure;
}

// An unnamed file in dir ("" for the current one), or -1 with errno.
int OpenUnnamed(const std::string& dir) {
  return open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// The errors by which open tells that the file system (or the kernel) has no
// unnamed files.
bool NoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file fd the name; 0, or the errno (EEXIST when the name
// is taken).
int NameUnnamed(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return 0;
  }
  const int viaProc = errno;
  if (viaProc == EEXIST) {
    return EEXIST;
  }
  // Without /proc: a kernel lets the opener (or a privileged process) link
  // the descriptor itself.
  if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
    return 0;
  }
  return errno == EEXIST ? EEXIST : viaProc;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A named temporary file beside the target; removed again unless released,
// and watched for a stop signal while it exists.
class TempFile {
 public:
  explicit TempFile(const std::string& pattern) : name_(pattern.begin(), pattern.end()) {
    name_.push_back('\0');
    // A stop between the making and the watch would leave the file: it
    // waits until the file is watched, and then removes it.
    const StopSignalsHeld held;
    fd_ = mkostemp(name_.data(), O_CLOEXEC);
    if (fd_ >= 0) {
      made_ = true;
      WatchTempFile(name_.data());
    }
  }
  ~TempFile() {
    if (fd_ >= 0) {
      close(fd_);
    }
    if (made_) {
      unlink(name_.data());
      WatchTempFile(nullptr);
    }
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool ok() const { return made_; }
  int fd() const { return fd_; }
  const char* name() const { return name_.data(); }
  int Close() {
    const int r = close(fd_);
    fd_ = -1;
    return r;
  }
  // The file has been renamed onto the target.
  void Release() {
    made_ = false;
    WatchTempFile(nullptr);
  }

 private:
  std::vector<char> name_;
  int fd_ = -1;
  bool made_ = false;
};

// pattern with its XXXXXX made random.
std::string RandomName(std::string name) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    for (std::size_t i = 0; i < sizeof random; ++i) {
      random[i] = static_cast<unsigned char>((now.tv_nsec >> (4 * i)) ^ (getpid() >> i));
    }
  }
  for (std::size_t i = 0; i < sizeof random; ++i) {
    name[name.size() - sizeof random + i] = kLetters[random[i] % (sizeof kLetters - 1)];
  }
  return name;
}

// Writes bytes to an unnamed file in dir and puts it in place at target
// (temporary names from pattern). Returns false when the directory cannot
// have one or it cannot be named (nothing was put in place, *failure is
// empty), else true with *failure empty or what failed.
bool CommitUnnamed(const std::string& dir, const std::string& target, const std::string& pattern,
                   std::string_view bytes, const Kept& kept, std::string* failure) {
  const Descriptor file(OpenUnnamed(dir));
  if (file.get() < 0) {
    const int error = errno;
    if (NoUnnamedFiles(error)) {
      return false;
    }
    *failure = Reason(error);
    return true;
  }
  *failure = Fill(file.get(), bytes, kept);
  if (!failure->empty()) {
    return true;
  }
  // Complete and synced: only now does it get a name. A new file takes the
  // path's own, so that not even a moment has a temporary one.
  int error = kept.replacing ? EEXIST : NameUnnamed(file.get(), target);
  if (error == 0) {
    return true;
  }
  std::string temp;
  for (int tries = 0; error == EEXIST && tries < 100; ++tries) {
    temp = RandomName(pattern);
    WatchTempFile(temp.c_str());
    error = NameUnnamed(file.get(), temp);
  }
  if (error != 0) {
    WatchTempFile(nullptr);
    // No way to name it here (no /proc, ...): the named way instead.
    return false;
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    *failure = Reason(errno);
    unlink(temp.c_str());
  }
  WatchTempFile(nullptr);
  return true;
}

// Writes bytes to a named temporary file from pattern and renames it onto
// target. Returns the empty text or what failed.
std::string CommitNamed(const std::string& target, const std::string& pattern,
                        std::string_view bytes, const Kept& kept) {
  TempFile temp(pattern);
  if (!temp.ok()) {
    return Reason(errno);
  }
  std::string failure = Fill(temp.fd(), bytes, kept);
  if (failure.empty() && temp.Close() != 0) {
    failure = Reason(errno);
  }
  if (failure.empty() && rename(temp.name(), target.c_str()) != 0) {
    failure = Reason(errno);
  }
  if (failure.empty()) {
    temp.Release();
  }
  return failure;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : shown_(Shown(path)), target_(path) {
  const auto refuse = [this](const std::string& why) {
    throw Rejection{"cannot write " + shown_ + ": " + why};
  };
  struct stat st {};
  // The kind as the kernel sees it, through every link: also /proc's links
  // to a pipe or a terminal (/dev/stdout), which name no file to follow.
  if (stat(path.c_str(), &st) == 0) {
    if (const char* why = KindRefused(st)) {
      refuse(why);
    }
  }
  if (const int error = FollowLinks(&target_); error != 0) {
    refuse(Reason(error));
  }
  if (target_.empty() || target_.back() == '/') {
    refuse("it is a directory");
  }
  if (stat(target_.c_str(), &st) == 0) {
    if (const char* why = KindRefused(st)) {
      refuse(why);
    }
  }
  dir_ = DirOf(target_);
  const std::string dir = dir_.empty() ? "." : dir_;
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    refuse(Reason(errno));
  }
  if (access(target_.c_str(), F_OK) == 0 && access(target_.c_str(), W_OK) != 0) {
    refuse(Reason(errno));
  }
  // Permissions do not tell everything (a read-only or special file system,
  // no inodes left): a file made and dropped at once does.
  const int probe = OpenUnnamed(dir_);
  if (probe >= 0) {
    close(probe);
    return;
  }
  if (const int error = errno; !NoUnnamedFiles(error)) {
    refuse(Reason(error));
  }
  const TempFile named(TempPattern());
  if (!named.ok()) {
    refuse(Reason(errno));
  }
}

std::string OutputFile::TempPattern() const {
  return dir_ + "." + target_.substr(dir_.size()) + ".XXXXXX";
}

std::string OutputFile::Commit(std::string_view bytes) const {
  // The path may have changed while the bytes were made.
  struct stat st {};
  Kept kept;
  if (lstat(target_.c_str(), &st) == 0) {
    kept = {true, st.st_mode & 0777, st.st_uid, st.st_gid};
  } else {
    kept.mode = NewFileMode();
  }
  std::string failure;
  if (kept.replacing && !S_ISREG(st.st_mode)) {
    failure = "not a regular file";
  } else if (!CommitUnnamed(dir_, target_, TempPattern(), bytes, kept, &failure)) {
    failure = CommitNamed(target_, TempPattern(), bytes, kept);
  }
  return failure.empty() ? std::string() : "cannot write " + shown_ + ": " + failure;
}

}  // namespace minasera::tools
