#pragma once

#include <string>
#include <string_view>

namespace minasera::tools {

// The printed page is made by a program of its own, minasera-table-pdf
// STATION YEAR, which writes the PDF to its standard output; it holds the
// Qt part, so that minasera-table itself starts without loading Qt.

// Where the page maker is for the program at exePath: beside it (a build
// tree), else at exePath's directory joined with installedRelative. Empty
// when neither exists.
std::string FindPdfHelper(const std::string& exePath, std::string_view installedRelative);

// Runs the page maker at helper and collects its output. Returns false with
// a one-line reason in *error (the maker's own first line of errors, or how
// it ended) when it does not end with status 0 and a non-empty output.
bool RunPdfHelper(const std::string& helper, std::string_view station, int year, std::string* pdf,
                  std::string* error);

}  // namespace minasera::tools
