#pragma once

#include <chrono>
#include <cstddef>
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

// How many bytes the page maker may write: the page is some 14 KB, its
// fonts cut down to the glyphs it uses; a maker that writes more than this
// is ended, as it writes no page.
inline constexpr std::size_t kMaxPageBytes = 4 * 1024 * 1024;

// How much of the maker's own message is passed on: it is a sentence, so
// longer than an echoed argument (the missing face's is 136 characters),
// but escaped and cut the same way (Shown).
inline constexpr std::size_t kHelperMessageColumns = 200;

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
// the maker's own message (kHelperMessageStart), escaped and cut at
// kHelperMessageColumns by Shown, or how it ended; the rest of what it
// writes on its standard error is not passed on. The whole exchange,
// reading and reaping, is bounded by limit, and its output by
// kMaxPageBytes; a maker still there at either bound is ended (SIGTERM,
// SIGKILL after a grace of a second) and reaped. It runs in a process group
// of its own, with its standard input on /dev/null, and whatever of that
// group is still there when it ends is ended with it (EndChildGroup). While
// it runs, the stop handlers (stop_signals.h) watch it; it starts with the
// caller's signal mask.
bool RunPdfHelper(const std::string& helper, const PageRequest& request, std::string* pdf,
                  std::string* error, std::chrono::milliseconds limit = kPdfHelperLimit);

}  // namespace minasera::tools
