#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "tools/table/page_request.h"

namespace minasera::tools {

// The printed page is made by a program of its own, minasera-table-pdf
// with the arguments of HelperArguments (page_request.h), which writes the
// PDF to its standard output; it holds the Qt part, so that minasera-table
// itself starts without loading Qt.

// How long the page maker may take, from its start to its reaping. It
// draws one page in well under a second; the bound is there for one that
// hangs.
inline constexpr std::chrono::milliseconds kPdfHelperLimit{30000};

// The program's own path, to find what is installed beside it: procExe
// (what /proc/self/exe names; empty when that cannot be read), else argv0
// when it holds a '/' (absolute, or relative to the current directory, it
// names the program's directory), else empty: a bare name says nothing of
// where the program is, and is never taken to mean the current directory.
std::string ProgramPath(std::string_view procExe, std::string_view argv0);

// Where the page maker is for the program at programPath: beside it (a
// build tree), else at programPath's directory joined with
// installedRelative. When programPath is empty, only installedAbsolute
// (where the build installs it) is looked at. Empty when no candidate is an
// executable regular file.
std::string FindPdfHelper(const std::string& programPath, std::string_view installedRelative,
                          std::string_view installedAbsolute);

// True when bytes are a whole PDF file: they start with "%PDF-" and end with
// "%%EOF", which only white space (space, tab, CR, LF, FF, NUL) may follow.
bool IsWholePdf(std::string_view bytes);

// Runs the page maker at helper for the request and collects its output. Returns true with
// the PDF in *pdf when it ends with status 0 and a whole PDF (IsWholePdf).
// Otherwise returns false with *pdf empty and a one-line reason in *error:
// the maker's own first line of errors, or how it ended. The whole exchange,
// reading and reaping, is bounded by limit; a maker still there then is
// ended (SIGTERM, SIGKILL after a grace of a second) and reaped. While it
// runs, the stop handlers (stop_signals.h) watch it; it starts with the
// caller's signal mask.
bool RunPdfHelper(const std::string& helper, const PageRequest& request, std::string* pdf,
                  std::string* error, std::chrono::milliseconds limit = kPdfHelperLimit);

}  // namespace minasera::tools
