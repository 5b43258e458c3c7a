#pragma once

#include "printing/page/printer_layer.h"
#include "printing/page/table_page.h"
#include "stations/table_sheet.h"

namespace minasera::printing {

// Text and places of the printed table, in twips from the printable
// area's top-left: the title at (200, 100), the month name of a header mark
// in column c at (440 c + 200, 850), the rule at (200, 1050) and the cell of
// row r, column c at (440 c + 200, 330 r + 920); on a UTC page the note
// under the title at (200, 500): stations/table_sheet.h, the page's print's too.
inline constexpr int kRuleLength = stations::kSheetRuleLength;  // hyphens in the rule

// "2013年  ミナセラ    【RJTT  東京(羽田)】 ..." from the page's pieces; for
// a place "2013年  ミナセラ    【35 33 12 N   139 46 52 E】"; on a UTC page
// followed by "    UTC".
QString TitleLineOf(const TablePage& page);

// Prints the page on one A4 landscape sheet: the title line, on a UTC page
// the note stations::kUtcNote in the body size, the month names above the
// columns with the header mark (stations::kHeaderMark) in row 0 (one caption
// per mark, in order; marks beyond the captions are left bare), the rule and
// every cell of rows 1 to rows - 1, empty ones included. page.cells must
// hold rows x cols texts. Returns what EndDoc reported; when no installed
// face prints the times legibly (PrintFace), nothing at all reaches the
// layer and the result is a failure with PrintTrouble::NoPrintFace.
PrintOutcome Printtable(PrinterLayer& layer, const TablePage& page);

}  // namespace minasera::printing
