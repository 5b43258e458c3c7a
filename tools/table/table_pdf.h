#pragma once

#include <string>
#include <string_view>

namespace minasera::tools {

// The printed table page of a catalogue station (exact name) and year, as
// the window prints it, as the bytes of a one-page PDF: the same page
// contents, laid out by Printtable through PdfPrinterLayer, with the font
// substitutions of the program. Starts a QGuiApplication on Qt's offscreen
// platform when none runs, so no display is needed. A PagePdfMaker.
bool MakePagePdf(std::string_view station, int year, std::string* pdf, std::string* error);

}  // namespace minasera::tools
