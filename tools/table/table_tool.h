#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace minasera::tools {

// Exit statuses of minasera-table.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;

// Runs minasera-table with args (without the program name), writing the
// result to out and a one-line message to err on rejection. Never throws.
//   --list                        the 186 stations, tab-separated
//   [--format csv|table] STATION YEAR
//   --help
int RunTableTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace minasera::tools
