#pragma once

#include <string>
#include <string_view>

namespace minasera::tools {

// A file written whole or not at all: the bytes go to a temporary file in
// the same directory, which is renamed onto the path only once everything
// is written and synced. Until then the path keeps what it held before,
// and a failure or an early end leaves no temporary file behind.
class OutputFile {
 public:
  // Creates the temporary file. Throws Rejection (a bad path: a directory,
  // a missing or unwritable directory) when it cannot.
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes bytes and renames the file onto the path; the file gets the
  // usual mode of a new file (0666 less the umask). Returns the empty text,
  // or what failed (a full disk, ...) with the temporary file removed.
  std::string Commit(std::string_view bytes);

 private:
  std::string path_;
  std::string temp_;
  int fd_ = -1;
};

}  // namespace minasera::tools
