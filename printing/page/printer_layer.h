#pragma once

#include <QImage>
#include <QString>

#include "printing/print_trouble.h"

namespace minasera::printing {

// How one print job ended, as far as the print system told us.
struct PrintOutcome {
  enum class Status {
    Sent,    // handed to the print service, which accepted it
    Held,    // accepted, but held: the queue is stopped, or the job waits to be released
    Failed,  // not printed; reason says why
  };
  Status status = Status::Sent;
  QString reason;  // the print service's own words, or ours; empty when Sent
  PrintTrouble trouble = PrintTrouble::None;  // why, for the user: None when Sent

  static PrintOutcome Failure(const QString& why, PrintTrouble trouble = PrintTrouble::Other) {
    return {Status::Failed, why, trouble};
  }
};

// Paper and orientation codes of the printer settings.
inline constexpr short kPaperA4 = 9;
inline constexpr short kOrientationPortrait = 1;
inline constexpr short kOrientationLandscape = 2;

// The printer operations a printed page is made of. Positions are twips
// from the top-left corner of the printable area; a text printed at the
// current position has its top-left corner there. Font and position
// settings apply to the texts printed after them. Paper and orientation
// must be set before the first text or image of a job.
class PrinterLayer {
 public:
  virtual ~PrinterLayer() = default;

  virtual void PaperSize(short code) = 0;    // kPaperA4; other codes are ignored
  virtual void Orientation(short code) = 0;  // kOrientationPortrait / kOrientationLandscape
  virtual void FontName(const QString& family) = 0;
  virtual void FontSize(float points) = 0;
  virtual void FontBold(bool bold) = 0;
  virtual void CurrentX(float twips) = 0;
  virtual void CurrentY(float twips) = 0;
  // Prints text with its top-left corner at (CurrentX, CurrentY). Leaves
  // the current position as it was.
  virtual void Print(const QString& text) = 0;
  // Ends the document of the texts printed so far and sends it.
  virtual PrintOutcome EndDoc() = 0;
  // A job of its own: the image on one page, as large as the printable
  // area allows without distorting it. Nothing else goes on that page.
  virtual PrintOutcome PrintImage(const QImage& image) = 0;
};

}  // namespace minasera::printing
