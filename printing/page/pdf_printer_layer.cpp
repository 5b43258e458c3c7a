#include "printing/page/pdf_printer_layer.h"

#include <QMarginsF>
#include <QPageLayout>

#include "ui/twips.h"

namespace minasera::printing {

namespace {

// The document's title, as the print job's.
constexpr const char* kDocTitle = "ミナセラ";

}  // namespace

PdfPrinterLayer::PdfPrinterLayer(QIODevice* device) : device_(device), writer_(device) {
  writer_.setResolution(static_cast<int>(ui::kTwipsPerInch));
  writer_.setTitle(QString::fromUtf8(kDocTitle));
  writer_.setCreator(QString::fromUtf8(kDocTitle));
  writer_.setPageMargins(QMarginsF(kPdfMarginPt, kPdfMarginPt, kPdfMarginPt, kPdfMarginPt),
                         QPageLayout::Point);
}

void PdfPrinterLayer::PaperSize(short code) {
  drawing_.PaperSize(writer_, code);
}
void PdfPrinterLayer::Orientation(short code) {
  drawing_.Orientation(writer_, code);
}
void PdfPrinterLayer::FontName(const QString& family) {
  drawing_.FontName(family);
}
void PdfPrinterLayer::FontSize(float points) {
  drawing_.FontSize(points);
}
void PdfPrinterLayer::FontBold(bool bold) {
  drawing_.FontBold(bold);
}
void PdfPrinterLayer::CurrentX(float twips) {
  drawing_.CurrentX(twips);
}
void PdfPrinterLayer::CurrentY(float twips) {
  drawing_.CurrentY(twips);
}

bool PdfPrinterLayer::Begin() {
  if (painter_.isActive()) {
    return true;
  }
  if (begun_) {  // one document per layer
    return false;
  }
  begun_ = true;
  beginFailed_ = device_ == nullptr || !device_->isWritable() || !painter_.begin(&writer_);
  return !beginFailed_;
}

void PdfPrinterLayer::Print(const QString& text) {
  if (Begin()) {
    drawing_.Text(painter_, writer_, text);
  }
}

PrintOutcome PdfPrinterLayer::Finish() {
  if (beginFailed_ || !painter_.isActive()) {
    return PrintOutcome::Failure(QStringLiteral("the PDF document could not be started"));
  }
  if (!painter_.end()) {
    return PrintOutcome::Failure(QStringLiteral("the PDF document could not be completed"));
  }
  return {};
}

PrintOutcome PdfPrinterLayer::EndDoc() {
  if (!begun_) {
    Begin();
  }
  return Finish();
}

PrintOutcome PdfPrinterLayer::PrintImage(const QImage& image) {
  if (painter_.isActive()) {
    return PrintOutcome::Failure(QStringLiteral("a document of texts is still open"));
  }
  if (!Begin()) {
    return Finish();
  }
  PageDrawing::Image(painter_, writer_.pageLayout().paintRectPixels(writer_.resolution()).size(),
                     image);
  return Finish();
}

}  // namespace minasera::printing
