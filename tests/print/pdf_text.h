#pragma once

#include <QString>
#include <string>
#include <vector>

namespace minasera::printing::testing {

// One character of a PDF page: its box in points, y measured down from the
// top of the page.
struct PdfChar {
  QString ch;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct PdfPage {
  double width = 0;  // points
  double height = 0;
  std::vector<PdfChar> chars;  // in the order the page's text runs
};

// Every page of the file with its characters; empty when it cannot be read.
std::vector<PdfPage> ReadPdf(const std::string& path);

// Names of the fonts the file uses, without a subset prefix ("ABCDEF+").
std::vector<std::string> PdfFontNames(const std::string& path);

// The text that starts at (x, y) on the page: the character whose top-left
// lies within 0.3 pt of it, followed by the next characters of that line
// to the right, up to count of them. Empty when no character starts there.
QString TextAt(const PdfPage& page, double x, double y, int count);

// All characters whose top lies within 0.3 pt of y, left to right.
QString LineAt(const PdfPage& page, double y);

// Points on the page of a twips position on the A4 landscape sheet, whose
// printable area begins 10 pt from the paper's corner.
inline double PointsX(double twips) {
  return twips / 20 + 10;
}
inline double PointsY(double twips) {
  return twips / 20 + 10;
}

}  // namespace minasera::printing::testing
