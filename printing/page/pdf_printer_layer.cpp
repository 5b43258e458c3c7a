#include "printing/page/pdf_printer_layer.h"

#include <utility>

#include "printing/print_words.h"
#include "stations/program_name.h"
#include "ui/twips.h"

namespace minasera::printing {

PdfPrinterLayer::PdfPrinterLayer(QIODevice* device, PaperLayout paper)
    : device_(device), paper_(std::move(paper)), writer_(device) {
  writer_.setResolution(static_cast<int>(ui::kTwipsPerInch));
  const QString name = QString::fromUtf8(stations::kProgramName);
  writer_.setTitle(name);
  writer_.setCreator(name);
}

bool PdfPrinterLayer::Begin() {
  if (painter_.isActive()) {
    return true;
  }
  if (begun_) {  // one document per layer
    return false;
  }
  begun_ = true;
  beginFailed_ = device_ == nullptr || !device_->isWritable() ||
                 !writer_.setPageLayout(drawing().Layout(paper_, kPdfMarginPt)) ||
                 !painter_.begin(&writer_);
  return !beginFailed_;
}

void PdfPrinterLayer::Print(const QString& text) {
  if (Begin()) {
    drawing().Text(painter_, writer_, text);
  }
}

PrintOutcome PdfPrinterLayer::Finish() {
  if (beginFailed_ || !painter_.isActive()) {
    return PrintOutcome::Failure(PdfNotStartedWords());
  }
  if (!painter_.end()) {
    return PrintOutcome::Failure(PdfNotCompletedWords());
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
    return PrintOutcome::Failure(TextsStillOpenWords());
  }
  if (!Begin()) {
    return Finish();
  }
  PageDrawing::Image(painter_, writer_.pageLayout().paintRectPixels(writer_.resolution()).size(),
                     image);
  return Finish();
}

}  // namespace minasera::printing
