#pragma once

#include <string>
#include <string_view>

namespace minasera::stations {

// The program's name as the user reads it: in the window's title bar and
// caption, in the title line of the printed table and the command-line
// tool's tables, and as the title of a printed document (UTF-8).
inline constexpr const char* kProgramName = "ミナセラ";

// The window's caption for a version text: " ミナセラ  Version 1.6", one
// blank before the name and two before "Version". The page's title too.
inline std::string WindowCaption(std::string_view version) {
  return std::string(" ") + kProgramName + "  Version " + std::string(version);
}

}  // namespace minasera::stations
