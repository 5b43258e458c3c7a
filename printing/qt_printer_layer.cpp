/*
 * Draws a page with QPainter into a temporary PDF and sends that file to a print queue as one job.
 * The setters store font and position or change the device; the first Print, or PrintImage, starts
 * the job through Begin and OpenSpool, and Finish ends the painter and submits the file. OpenSpool
 * copies paper and orientation into the job's settings, so both must be set before the first text.
 */
#include "printing/qt_printer_layer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>

#include "printing/page/print_face.h"
#include "printing/queue_device.h"
#include "ui/twips.h"

namespace minasera::printing {

namespace {

// The job's title in the print queue.
constexpr const char* kJobTitle = "ミナセラ";

}  // namespace

QtPrinterLayer::QtPrinterLayer(const QString& deviceName, std::optional<PrintDeadline> deadline)
    : deviceName_(deviceName), deadline_(deadline) {
  QueueDevice device = OpenQueueDevice(deviceName, deadline_.value_or(NewPrintDeadline()));
  printer_ = std::move(device.printer);
  openTrouble_ = device.trouble;
  if (printer_ != nullptr) {
    // Makes one device unit a twip, so an x of 720 lies half an inch from the origin and a 9 point
    // font is 180 units high.
    printer_->setResolution(static_cast<int>(ui::kTwipsPerInch));
    printer_->setDocName(QString::fromUtf8(kJobTitle));
  }
  job_.title = QString::fromUtf8(kJobTitle);
}

void PageDrawing::PaperSize(QPagedPaintDevice& device, short code) {
  // Any other code leaves the paper the queue came with.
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
  font_.setFamily(PageFace(family));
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
  // The metrics are made for device because the ascent depends on its resolution: measured at 96
  // dots an inch instead of 1440 it would be 15 times too small, and the text would sit too high.
  painter.drawText(QPointF(x_, y_ + metrics.ascent()), text);
}

void PageDrawing::Image(QPainter& painter, const QSizeF& area, const QImage& image) {
  if (image.isNull()) {
    return;
  }
  QSizeF size = image.size();
  // Enlarges as well as shrinks: a 2000 by 1000 image in an area of 10000 by 15000 becomes 10000
  // by 5000.
  size.scale(area, Qt::KeepAspectRatio);
  const QRectF target(QPointF(0, 0), size);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
}

void QtPrinterLayer::PaperSize(short code) {
  if (printer_ != nullptr) {
    drawing_.PaperSize(*printer_, code);
  }
}
void QtPrinterLayer::Orientation(short code) {
  if (printer_ != nullptr) {
    drawing_.Orientation(*printer_, code);
  }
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
  // beginFailed_ is not reset once true, so after one failed start this layer starts no further
  // job.
  if (printer_ == nullptr || beginFailed_) {
    return false;
  }
  // OpenSpool has to run first: begin opens whatever output the printer has at that moment, which
  // would be the queue itself.
  beginFailed_ = !OpenSpool() || !painter_.begin(printer_.get());
  return !beginFailed_;
}

bool QtPrinterLayer::OpenSpool() {
  spool_ = std::make_unique<QTemporaryDir>();
  if (!spool_->isValid()) {
    return false;
  }
  // Read from the queue's device while the printer still is one: a PDF
  // file has no printable area of its own.
  const QPageLayout layout = printer_->pageLayout();
  job_.media = layout.pageSize().key().toUtf8();
  job_.landscape = layout.orientation() == QPageLayout::Landscape;
  switch (printer_->duplex()) {
    case QPrinter::DuplexLongSide:
      job_.sides = "two-sided-long-edge";
      break;
    case QPrinter::DuplexShortSide:
      job_.sides = "two-sided-short-edge";
      break;
    case QPrinter::DuplexAuto:
      // Auto is settled here by orientation: landscape pages turn on the short edge, portrait
      // pages on the long one.
      job_.sides = job_.landscape ? "two-sided-short-edge" : "two-sided-long-edge";
      break;
    case QPrinter::DuplexNone:
      job_.sides = "one-sided";
      break;
  }
  // The .pdf suffix makes QPrinter switch to its PDF output, which the return line checks. The
  // queue's layout is then put back on the new output.
  printer_->setOutputFileName(spool_->filePath(QStringLiteral("page.pdf")));
  printer_->setPageLayout(layout);
  return printer_->outputFormat() == QPrinter::PdfFormat;
}

void QtPrinterLayer::Print(const QString& text) {
  // Print returns nothing, so a failed start goes unreported here; EndDoc tells it through Finish.
  if (!Begin()) {
    return;
  }
  drawing_.Text(painter_, *printer_, text);
}

PrintOutcome QtPrinterLayer::Finish() {
  // Tested before the null check, because printer_ is null after a timeout too and the queue would
  // be reported as removed.
  if (openTrouble_ == PrintTrouble::ServerNotAnswering) {
    return PrintOutcome::Failure(QString(), openTrouble_);
  }
  if (printer_ == nullptr) {
    return PrintOutcome::Failure(QStringLiteral("the printer is not installed"),
                                 PrintTrouble::PrinterRemoved);
  }
  if (beginFailed_ || !painter_.isActive()) {
    return PrintOutcome::Failure(QStringLiteral("the print job could not be started"));
  }
  // Ending the painter completes the PDF, so it must happen before the file is submitted.
  const bool ended = painter_.end();
  // Held in a local so that the directory and its PDF are deleted on each return below, but not
  // before SubmitPdfJob has come back.
  const std::unique_ptr<QTemporaryDir> spool = std::move(spool_);
  if (!ended) {
    return PrintOutcome::Failure(QStringLiteral("the print job could not be completed"));
  }
  // Without a deadline from the caller a new one is taken here, so the time spent drawing does not
  // count against it.
  CupsConnection connection(deadline_.value_or(NewPrintDeadline()));
  return SubmitPdfJob(connection, deviceName_, printer_->outputFileName(), job_);
}

PrintOutcome QtPrinterLayer::EndDoc() {
  // A document with nothing on it is no job; there is nothing to send.
  if (printer_ != nullptr && !beginFailed_ && !painter_.isActive()) {
    return {};
  }
  return Finish();
}

PrintOutcome QtPrinterLayer::PrintImage(const QImage& image) {
  // Begin returns true for an active painter, so without this test the image would be drawn over
  // the open texts and sent with them.
  if (painter_.isActive()) {
    return PrintOutcome::Failure(QStringLiteral("a document of texts is still open"));
  }
  if (!Begin()) {
    // Nothing is sent on this path; Finish only picks the failure that fits.
    return Finish();
  }
  PageDrawing::Image(painter_, printer_->pageRect(QPrinter::DevicePixel).size(), image);
  return Finish();
}

}  // namespace minasera::printing
