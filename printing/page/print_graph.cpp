#include "printing/page/print_graph.h"

namespace minasera::printing {

PrintOutcome Printgraph(PrinterLayer& layer, const QImage& windowImage) {
  layer.PaperSize(kPaperA4);
  layer.Orientation(kOrientationLandscape);
  return layer.PrintImage(windowImage);
}

}  // namespace minasera::printing
