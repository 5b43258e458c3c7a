#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

namespace minasera::mainwindow {

// The bytes of the user's settings file, read and written so that nothing
// but a regular file is ever opened or replaced and nothing waits on
// another program.
//
// What the path may name: nothing yet, a regular file, or a symbolic link
// (a chain of them) to a regular file, which is followed and stays a link.
// Anything else is refused without being opened, and left as it is: a
// directory, a FIFO, a device, a socket, a link to nothing or a loop of
// links, and a regular file larger than kLimit bytes, which no settings
// this program writes come near. A file is opened without waiting (a FIFO
// put in its place between the look and the open is refused then) and
// written whole: a new file in the same directory renamed onto it, with
// the old file's permission bits, so that a reader sees the old bytes or
// the new ones. No lock file is taken: two windows that write at once each
// leave a whole file, the last one's.
class SettingsFile {
 public:
  static constexpr qint64 kLimit = 1024 * 1024;

  explicit SettingsFile(QString path) : path_(std::move(path)) {}

  struct Contents {
    enum class Status {
      kRead,     // bytes holds the file
      kMissing,  // nothing is there (or a directory on the way is missing)
      kRefused,  // not a file to use: refusal says why
      kFailed,   // it could not be read (permission, I/O)
    };
    Status status = Status::kFailed;
    QByteArray bytes;
    // What the path is, after "PATH is ": "a FIFO, not a regular file",
    // "a symbolic link to nothing", "larger than 1 MiB", ...
    QString refusal;
  };
  Contents Read() const;

  // Puts bytes in the file's place, making its directory where needed.
  // Returns the refusal (as in Contents) when the path names what may not
  // be replaced; else the empty text, whether the write succeeded or not:
  // a file that cannot be written is no fault of the window's.
  QString Write(const QByteArray& bytes) const;

  const QString& path() const { return path_; }

 private:
  QString path_;
};

}  // namespace minasera::mainwindow
