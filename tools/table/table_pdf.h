#pragma once

#include <string>

#include "tools/table/page_request.h"

namespace minasera::tools {

// The printed table page of the request as the bytes of a one-page PDF,
// laid out by Printtable through PdfPrinterLayer with the font
// substitutions of the program. A catalogue station's page in JST is the
// page the window prints for that station and year. A place's page names
// the place by its coordinates where the station stands in the title
// (PlaceTitleLine); a UTC page's title ends in UTC (UtcTitleLine), a note
// (kUtcNote) stands under it and every cell shows its UTC HHMM (UtcTable).
// Starts a QGuiApplication on Qt's offscreen platform when none runs, so no
// display is needed. A PagePdfMaker; request must be one that
// ReadHelperArguments gives.
bool MakePagePdf(const PageRequest& request, std::string* pdf, std::string* error);

}  // namespace minasera::tools
