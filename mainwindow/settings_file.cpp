#include "mainwindow/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace minasera::mainwindow {

namespace {

using Status = SettingsFile::Contents::Status;

QString KindRefused(mode_t mode) {
  const char* kind = S_ISDIR(mode)    ? "a directory"
                     : S_ISFIFO(mode) ? "a FIFO"
                     : S_ISCHR(mode)  ? "a character device"
                     : S_ISBLK(mode)  ? "a block device"
                     : S_ISSOCK(mode) ? "a socket"
                                      : nullptr;
  return kind == nullptr ? QStringLiteral("not a regular file")
                         : QString::fromLatin1(kind) + QStringLiteral(", not a regular file");
}

QString TooLarge() {
  return QStringLiteral("larger than %1 MiB").arg(SettingsFile::kLimit / (1024 * 1024));
}

// What a path names, looked at without opening it.
struct Look {
  Status status = Status::kFailed;
  QString refusal;
};

Look LookAt(const QByteArray& path) {
  struct stat st {};
  if (lstat(path.constData(), &st) != 0) {
    return {errno == ENOENT || errno == ENOTDIR ? Status::kMissing : Status::kFailed, {}};
  }
  if (S_ISLNK(st.st_mode) && stat(path.constData(), &st) != 0) {
    if (errno == ELOOP) {
      return {Status::kRefused, QStringLiteral("a loop of symbolic links")};
    }
    if (errno == ENOENT || errno == ENOTDIR) {
      return {Status::kRefused, QStringLiteral("a symbolic link to nothing")};
    }
    return {Status::kFailed, {}};
  }
  if (!S_ISREG(st.st_mode)) {
    return {Status::kRefused, KindRefused(st.st_mode)};
  }
  if (st.st_size > SettingsFile::kLimit) {
    return {Status::kRefused, TooLarge()};
  }
  return {Status::kRead, {}};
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

}  // namespace

SettingsFile::Contents SettingsFile::Read() const {
  const QByteArray path = QFile::encodeName(path_);
  const Look look = LookAt(path);
  if (look.status != Status::kRead) {
    return {look.status, {}, look.refusal};
  }
  // O_NONBLOCK: what is opened may have become a FIFO since the look, and
  // a FIFO's open waits for a writer.
  const Descriptor fd(open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    return {errno == ENOENT ? Status::kMissing : Status::kFailed, {}, {}};
  }
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) {
    return {Status::kFailed, {}, {}};
  }
  if (!S_ISREG(st.st_mode)) {
    return {Status::kRefused, {}, KindRefused(st.st_mode)};
  }
  // Read to the end, or to one byte past the limit for a file that grew
  // since the look.
  QByteArray bytes;
  char chunk[65536];
  while (bytes.size() <= kLimit) {
    const ssize_t n = read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return {Status::kFailed, {}, {}};
    }
    if (n == 0) {
      break;
    }
    bytes.append(chunk, n);
  }
  if (bytes.size() > kLimit) {
    return {Status::kRefused, {}, TooLarge()};
  }
  return {Status::kRead, bytes, {}};
}

QString SettingsFile::Write(const QByteArray& bytes) const {
  const QByteArray path = QFile::encodeName(path_);
  const Look look = LookAt(path);
  if (look.status == Status::kRefused) {
    return look.refusal;
  }
  if (look.status == Status::kFailed) {
    return {};
  }
  QString target = path_;
  if (look.status == Status::kRead) {
    // The file itself, all links followed: the rename then replaces the
    // regular file just looked at, never a link changed meanwhile.
    char resolved[PATH_MAX];
    if (realpath(path.constData(), resolved) == nullptr) {
      return {};
    }
    target = QFile::decodeName(resolved);
  } else if (!QDir().mkpath(QFileInfo(path_).path())) {
    return {};
  }
  QSaveFile file(target);
  // Never written in place: a folder that cannot take the new file keeps
  // the old one whole.
  file.setDirectWriteFallback(false);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) {
    file.commit();
  }
  return {};
}

}  // namespace minasera::mainwindow
