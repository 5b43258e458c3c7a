#pragma once

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include "printing/page/paper_layout.h"

class QPainter;
class QPaintDevice;

namespace minasera::printing {

// Paper and orientation codes of the printer settings.
inline constexpr short kPaperA4 = 9;
inline constexpr short kOrientationPortrait = 1;
inline constexpr short kOrientationLandscape = 2;

// What a printed page is drawn with, and the drawing, for every layer that
// draws one: the paper and orientation codes and the font as the page gives
// them, the current position in twips (1440 dots an inch) from the
// printable area's top-left corner, texts drawn with their top-left corner
// at that position and an image scaled into the printable area. It knows
// nothing of print queues.
class PageDrawing {
 public:
  // Each value is kept as given, for Layout and Text.
  void SetPaper(short code);
  void SetOrientation(short code);
  // The family as the page names it; the text is drawn in PageFace(family).
  void SetFamily(const QString& family);
  void SetPoints(float points);
  void SetBold(bool bold);
  void SetX(float twips);
  void SetY(float twips);

  // The sheet the page asked for on paper, in points: A4 for kPaperA4, else
  // the paper's own default size; landscape for kOrientationLandscape, else
  // portrait; on every side the larger of leastMarginPt and the margin the
  // paper cannot be printed into.
  QPageLayout Layout(const PaperLayout& paper, double leastMarginPt) const;

  // Draws text at the current position; painter must be active on device.
  void Text(QPainter& painter, QPaintDevice& device, const QString& text) const;
  // The image as large as area (device units) allows without distorting it,
  // from the top-left corner; a null image draws nothing.
  static void Image(QPainter& painter, const QSizeF& area, const QImage& image);

 private:
  short paper_ = 0;  // 0 until set
  short orientation_ = 0;
  QFont font_;
  float x_ = 0;
  float y_ = 0;
};

}  // namespace minasera::printing
