#pragma once

namespace minasera::stations {

// The program's name as the user reads it: in the window's title bar and
// caption, in the title line of the printed table and the command-line
// tool's tables, and as the title of a printed document (UTF-8).
inline constexpr const char* kProgramName = "ミナセラ";

}  // namespace minasera::stations
