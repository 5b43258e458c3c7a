#pragma once

#include <cups/cups.h>

#include <QByteArray>

#include "printing/page/paper_layout.h"

namespace minasera::printing {

// What a queue prints on and how its jobs are printed by default, from the
// attributes of its Get-Printer-Attributes answer (RFC 8011, PWG 5100.7):
// the size of media-col-default, each size of media-col-database with its
// margins, the largest of each media-*-margin-supported for any other size,
// and sides-default. Sizes and margins come in hundredths of a millimetre.
inline constexpr const char* kPaperAttributes[] = {"media-col-default",
                                                   "media-col-database",
                                                   "media-bottom-margin-supported",
                                                   "media-left-margin-supported",
                                                   "media-right-margin-supported",
                                                   "media-top-margin-supported",
                                                   "sides-default"};

// A4 and no margins where the answer says nothing; a size given as a range
// (a custom size) is no sheet.
PaperLayout PaperOf(ipp_t* answer);

// sides-default ("one-sided", "two-sided-long-edge", "two-sided-short-edge"),
// "one-sided" where the answer has none.
QByteArray SidesOf(ipp_t* answer);

}  // namespace minasera::printing
