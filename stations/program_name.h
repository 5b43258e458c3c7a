#pragma once

#include <string>
#include <string_view>

namespace minasera::stations {

// The program's name as the user reads it: in the window's title bar and
// caption, in the title line of the printed table and the command-line
// tool's tables, and as the title of a printed document (UTF-8).
inline constexpr const char* kProgramName = "ミナセラ";

// "Version 1.6": the version as the window's caption and the page's header
// show it.
inline std::string VersionLabel(std::string_view version) {
  return "Version " + std::string(version);
}

// The window's caption for a version text: " ミナセラ  Version 1.6", one
// blank before the name and two before "Version". The page's title too.
inline std::string WindowCaption(std::string_view version) {
  return std::string(" ") + kProgramName + "  " + VersionLabel(version);
}

}  // namespace minasera::stations
