#include "printing/page/page_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "printing/page/print_face.h"

namespace minasera::printing {

void PageDrawing::SetPaper(short code) {
  paper_ = code;
}
void PageDrawing::SetOrientation(short code) {
  orientation_ = code;
}
void PageDrawing::SetFamily(const QString& family) {
  font_.setFamily(PageFace(family));
}
void PageDrawing::SetPoints(float points) {
  font_.setPointSizeF(points);
}
void PageDrawing::SetBold(bool bold) {
  font_.setBold(bold);
}
void PageDrawing::SetX(float twips) {
  x_ = twips;
}
void PageDrawing::SetY(float twips) {
  y_ = twips;
}

QPageLayout PageDrawing::Layout(const PaperLayout& paper, double leastMarginPt) const {
  const QPageSize size = paper_ == kPaperA4 ? QPageSize(QPageSize::A4) : paper.defaultSize;
  const QMarginsF printer = paper.MarginsOf(size);
  const QMarginsF margins(
      std::max(leastMarginPt, printer.left()), std::max(leastMarginPt, printer.top()),
      std::max(leastMarginPt, printer.right()), std::max(leastMarginPt, printer.bottom()));
  const auto orientation =
      orientation_ == kOrientationLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  return QPageLayout(size, orientation, margins, QPageLayout::Point);
}

void PageDrawing::Text(QPainter& painter, QPaintDevice& device, const QString& text) const {
  painter.setFont(font_);
  // Text is drawn at its baseline; the ascent puts its top at y.
  const QFontMetricsF metrics(font_, &device);
  painter.drawText(QPointF(x_, y_ + metrics.ascent()), text);
}

void PageDrawing::Image(QPainter& painter, const QSizeF& area, const QImage& image) {
  if (image.isNull()) {
    return;
  }
  QSizeF size = image.size();
  size.scale(area, Qt::KeepAspectRatio);
  const QRectF target(QPointF(0, 0), size);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
}

}  // namespace minasera::printing
