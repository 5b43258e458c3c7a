#pragma once

#include <string>
#include <string_view>

namespace minasera::tools {

// A file written whole or not at all: the bytes go to a temporary file in
// the same directory (".NAME.XXXXXX"), which is renamed onto the path only
// once everything is written and synced. Until then the path keeps what it
// held before, and a failure leaves no temporary file behind. A path that
// is a symbolic link is resolved first, so the file it points to is the one
// replaced, not the link.
class OutputFile {
 public:
  // Checks the path without touching it. Throws Rejection (a bad path: a
  // directory, a missing or unwritable directory, a file that may not be
  // written) when the file could not be written there.
  explicit OutputFile(const std::string& path);

  // Writes bytes and renames the file onto the path; the file gets the
  // usual mode of a new file (0666 less the umask). Returns the empty text,
  // or what failed (a full disk, ...) with the temporary file removed.
  std::string Commit(std::string_view bytes) const;

 private:
  std::string TempPattern() const;

  std::string shown_;   // the path as the user gave it, for messages
  std::string target_;  // the path with a final symbolic link resolved
  std::string dir_;     // target_'s directory, with its "/" ("" for the current one)
};

}  // namespace minasera::tools
