#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/table/page_request.h"

namespace minasera::tools {

// Exit statuses of minasera-table.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the output could not be written, an internal error
inline constexpr int kExitUsage = 2;    // a bad command line; nothing was written

// Makes the printed table page of the request (a catalogue station by its
// exact name or a place, a year of 1901-2099, JST or UTC) as the bytes of a
// PDF file. Returns false with a one-line reason in *error when it cannot.
using PagePdfMaker =
    std::function<bool(const PageRequest& request, std::string* pdf, std::string* error)>;

// Runs minasera-table with args (without the program name), writing the
// result to out and a one-line message to err on rejection or failure.
// Never throws.
//   [--format csv|table|json] [--utc] [--horizon station|observatory]
//     [--twilight civil|nautical|astronomical] [--bom]
//     STATION|--at LAT,LON|--all YEAR|--date YYYY-MM-DD
//   [--utc] --pdf FILE STATION|--at LAT,LON YEAR
//                                 the printed page, through pdf; without a
//                                 maker --pdf is rejected
//   --list                        the 186 stations, tab-separated
//   --help
//   --version                     "minasera-table X.Y", the project's version
// --help or --version, whichever comes first, answers whatever else is
// given, except an argument that cannot be read (an unknown option, a bad
// option value, an option given twice): that is rejected as always.
// Bad arguments give kExitUsage with nothing on out. A failed write to out
// (it is flushed and checked at the end) gives kExitFailure.
int RunTableTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const PagePdfMaker& pdf = {});

}  // namespace minasera::tools
