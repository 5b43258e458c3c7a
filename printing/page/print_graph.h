#pragma once

#include <QImage>

#include "printing/page/printer_layer.h"

namespace minasera::printing {

// The graph print: A4 landscape, then the window's image as one page of a
// job of its own. No title, no text, no EndDoc.
PrintOutcome Printgraph(PrinterLayer& layer, const QImage& windowImage);

}  // namespace minasera::printing
