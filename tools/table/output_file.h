#pragma once

#include <string>
#include <string_view>

namespace minasera::tools {

// A file written whole or not at all. Until the file is complete the path
// keeps what it held before, and a failure leaves nothing behind.
//
// What the path may name: nothing yet (a new file), a regular file, or a
// symbolic link (a chain of at most 40) to either. A link is followed and
// the file it points to is the one written, also when it does not exist
// yet; the link itself stays. Anything else (a directory, a FIFO, a device,
// a socket, a loop of links) is refused and left as it is, without being
// opened.
//
// The bytes go to an unnamed file in the target's directory (O_TMPFILE),
// synced, and named only then: by the path itself when nothing is there,
// else by a temporary ".NAME.XXXXXX" renamed onto the path at once, since
// no system call puts an unnamed file in the place of a name that exists.
// So a run killed at any point leaves no file behind, but for the moment
// between that link and the rename, in which a SIGKILL leaves the whole
// page under the temporary name and a stop signal removes it
// (WatchTempFile). Where
// the directory has no unnamed files, or one cannot be named (no /proc),
// the bytes go to a named temporary ".NAME.XXXXXX" from the start, which a
// failure or a stop signal removes but a SIGKILL leaves.
//
// The replaced file's permission bits (0777), owner and group are kept as
// far as the system lets this process: a group that cannot be kept takes
// its group's permissions with it. A new file gets the usual mode (0666
// less the umask). As with any rename, another hard link to the replaced
// file keeps the old bytes.
class OutputFile {
 public:
  // Checks the path without touching what it names. Throws Rejection (a
  // directory, not a regular file, a missing or unwritable directory, a file
  // that may not be written) when the file could not be written there.
  explicit OutputFile(const std::string& path);

  // Writes bytes and puts the file in place. Returns the empty text, or what
  // failed ("cannot write PATH: REASON": a full disk, a path that has become
  // something else than a regular file, ...) with no temporary file left.
  std::string Commit(std::string_view bytes) const;

 private:
  std::string TempPattern() const;

  std::string shown_;   // the path as the user gave it, for messages
  std::string target_;  // the path with its final symbolic links followed
  std::string dir_;     // target_'s directory, with its "/" ("" for the current one)
};

}  // namespace minasera::tools
