#pragma once

#include <string>

namespace minasera::tools {

// A bad command line: the one-line message (without the program's name)
// and exit status 2. Thrown by the argument readers, caught by RunTableTool.
struct Rejection {
  std::string message;
};

}  // namespace minasera::tools
