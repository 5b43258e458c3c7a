#include "printing/qt_printer_layer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

#include "printing/cups_queue.h"
#include "ui/twips.h"

namespace minasera::printing {

namespace {

// The job's title in the print queue.
constexpr const char* kJobTitle = "ミナセラ";

}  // namespace

QtPrinterLayer::QtPrinterLayer(const QString& deviceName)
    : deviceName_(deviceName), printer_(QPrinter::HighResolution) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
  installed_ = !info.isNull();
  if (installed_) {
    printer_.setPrinterName(info.printerName());
  }
  printer_.setResolution(static_cast<int>(ui::kTwipsPerInch));
  printer_.setDocName(QString::fromUtf8(kJobTitle));
}

void PageDrawing::PaperSize(QPagedPaintDevice& device, short code) {
  if (code == kPaperA4) {
    device.setPageSize(QPageSize(QPageSize::A4));
  }
}

void PageDrawing::Orientation(QPagedPaintDevice& device, short code) {
  if (code == kOrientationLandscape) {
    device.setPageOrientation(QPageLayout::Landscape);
  } else if (code == kOrientationPortrait) {
    device.setPageOrientation(QPageLayout::Portrait);
  }
}

void PageDrawing::FontName(const QString& family) {
  font_.setFamily(family);
}
void PageDrawing::FontSize(float points) {
  font_.setPointSizeF(points);
}
void PageDrawing::FontBold(bool bold) {
  font_.setBold(bold);
}
void PageDrawing::CurrentX(float twips) {
  x_ = twips;
}
void PageDrawing::CurrentY(float twips) {
  y_ = twips;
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

void QtPrinterLayer::PaperSize(short code) {
  drawing_.PaperSize(printer_, code);
}
void QtPrinterLayer::Orientation(short code) {
  drawing_.Orientation(printer_, code);
}
void QtPrinterLayer::FontName(const QString& family) {
  drawing_.FontName(family);
}
void QtPrinterLayer::FontSize(float points) {
  drawing_.FontSize(points);
}
void QtPrinterLayer::FontBold(bool bold) {
  drawing_.FontBold(bold);
}
void QtPrinterLayer::CurrentX(float twips) {
  drawing_.CurrentX(twips);
}
void QtPrinterLayer::CurrentY(float twips) {
  drawing_.CurrentY(twips);
}

bool QtPrinterLayer::Begin() {
  if (painter_.isActive()) {
    return true;
  }
  if (!installed_ || beginFailed_) {
    return false;
  }
  beginFailed_ = !painter_.begin(&printer_);
  return !beginFailed_;
}

void QtPrinterLayer::Print(const QString& text) {
  if (!Begin()) {
    return;
  }
  drawing_.Text(painter_, printer_, text);
}

PrintOutcome QtPrinterLayer::Finish() {
  if (!installed_) {
    return PrintOutcome::Failure(QStringLiteral("the printer is not installed"));
  }
  if (beginFailed_ || !painter_.isActive()) {
    return PrintOutcome::Failure(QStringLiteral("the print job could not be started"));
  }
  const bool ended = painter_.end();
  // Read before anything else can talk to the print service.
  QString refusal;
  const bool refused = LastRequestFailed(&refusal);
  if (!ended) {
    return PrintOutcome::Failure(QStringLiteral("the print job could not be completed"));
  }
  if (refused) {
    return PrintOutcome::Failure(refusal);
  }
  return {};
}

PrintOutcome QtPrinterLayer::EndDoc() {
  // A document with nothing on it is no job; there is nothing to send.
  if (installed_ && !beginFailed_ && !painter_.isActive()) {
    return {};
  }
  return Finish();
}

PrintOutcome QtPrinterLayer::PrintImage(const QImage& image) {
  if (painter_.isActive()) {
    return PrintOutcome::Failure(QStringLiteral("a document of texts is still open"));
  }
  if (!Begin()) {
    return Finish();
  }
  PageDrawing::Image(painter_, printer_.pageRect(QPrinter::DevicePixel).size(), image);
  return Finish();
}

}  // namespace minasera::printing
