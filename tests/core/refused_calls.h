#pragma once

#include <string>
#include <vector>

namespace minasera::testing {

// System calls the kernel refuses this process and its children from the
// call on, each with the answer of a system that lacks them. There is no way
// back: call it in a child process of the test.
enum class Refused {
  kUnnamedFiles,  // open with O_TMPFILE: EOPNOTSUPP, as on a file system without them
  kLinking,       // linkat and link: ENOENT, as with no /proc and no right to link a descriptor
  kRenaming,      // rename, renameat, renameat2: EIO
};

// Empty when the refusals are in force, else why not (no seccomp filters in
// this kernel, an architecture this file does not know).
std::string RefuseCalls(const std::vector<Refused>& refused);

}  // namespace minasera::testing
