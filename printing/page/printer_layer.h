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
// The settings are kept here, once for every layer (drawing()); a layer
// draws what Print, EndDoc and PrintImage ask for.
class PrinterLayer {
 public:
  // What Changed is told about.
  enum class Setting { Paper, Orientation, FontName, FontSize, FontBold, X, Y };

  virtual ~PrinterLayer() = default;

  void PaperSize(short code);    // kPaperA4; another code leaves the printer's own paper
  void Orientation(short code);  // kOrientationPortrait / kOrientationLandscape
  void FontName(const QString& family);
  void FontSize(float points);
  void FontBold(bool bold);
  void CurrentX(float twips);
  void CurrentY(float twips);

  // Prints text with its top-left corner at (CurrentX, CurrentY). Leaves
  // the current position as it was.
  virtual void Print(const QString& text) = 0;
  // Ends the document of the texts printed so far.
  virtual PrintOutcome EndDoc() = 0;
  // A document of its own: the image on one page, as large as the
  // printable area allows without distorting it. Nothing else goes on that
  // page.
  virtual PrintOutcome PrintImage(const QImage& image) = 0;

  // The settings as they stand.
  const PageDrawing& drawing() const { return drawing_; }

 protected:
  // Called after each setting has taken its value (drawing() shows it), for
  // a layer that passes settings on as they come; by default nothing.
  virtual void Changed(Setting setting);

 private:
  PageDrawing drawing_;
};

}  // namespace minasera::printing
