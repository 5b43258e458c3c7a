#pragma once

#include <QImage>
#include <QString>

#include "printing/page/page_drawing.h"
#include "printing/print_outcome.h"

namespace minasera::printing {

// The printer operations a printed page is made of. Positions are twips
// from the top-left corner of the printable area; a text printed at the
// current position has its top-left corner there. Font and position
// settings apply to the texts printed after them. Paper and orientation
// must be set before the first text or image of a document.
//
// The settings are kept here, once for every layer that draws (drawing());
// such a layer draws what Print, EndDoc and PrintImage ask for. A layer
// that passes each operation on as it comes, as a printer's own driver
// takes them, overrides the settings too and calls these: the tests'
// recording layer does, to see the page's operations in their order.
class PrinterLayer {
 public:
  virtual ~PrinterLayer() = default;

  virtual void PaperSize(short code);    // kPaperA4; another code leaves the printer's own paper
  virtual void Orientation(short code);  // kOrientationPortrait / kOrientationLandscape
  virtual void FontName(const QString& family);
  virtual void FontSize(float points);
  virtual void FontBold(bool bold);
  virtual void CurrentX(float twips);
  virtual void CurrentY(float twips);

  // Prints text with its top-left corner at (CurrentX, CurrentY). Leaves
  // the current position as it was.
  virtual void Print(const QString& text) = 0;
  // Ends the document of the texts printed so far.
  virtual PrintOutcome EndDoc() = 0;
  // A document of its own: the image on one page, as large as the
  // printable area allows without distorting it. Nothing else goes on that
  // page.
  virtual PrintOutcome PrintImage(const QImage& image) = 0;

  // The settings as they stand, and the drawing with them.
  const PageDrawing& drawing() const { return drawing_; }

 private:
  PageDrawing drawing_;
};

}  // namespace minasera::printing
