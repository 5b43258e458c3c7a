#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "printing/cups/connection.h"
#include "printing/cups/job.h"
#include "printing/page/printer_layer.h"

namespace minasera::printing {

// What a printed page draws, shared by the layers that print it on a queue
// and into a PDF file, so that both give the same face at the same places:
// paper and orientation of a paged device in twips (1440 dots an inch), the
// font and current position, texts drawn with their top-left corner at the
// current position, and an image scaled into the printable area.
class PageDrawing {
 public:
  void PaperSize(QPagedPaintDevice& device, short code);
  void Orientation(QPagedPaintDevice& device, short code);
  void FontName(const QString& family);
  void FontSize(float points);
  void FontBold(bool bold);
  void CurrentX(float twips);
  void CurrentY(float twips);
  // painter must be active on device.
  void Text(QPainter& painter, QPaintDevice& device, const QString& text) const;
  // The image as large as area (device units) allows without distorting it,
  // from the top-left corner; a null image draws nothing.
  static void Image(QPainter& painter, const QSizeF& area, const QImage& image);

 private:
  QFont font_;
  float x_ = 0;
  float y_ = 0;
};

// The printer layer on a real print queue through QPrinter and QPainter.
// The device works in twips (1440 dots an inch), so positions pass through
// unchanged, and its page layout (printable area) is the queue's. A job
// starts with the first text and is sent by EndDoc; each PrintImage is a
// job of its own and fails while a document of texts is open.
//
// The page is drawn into a PDF file of its own and handed to the queue by
// SubmitPdfJob, with the settings Qt's CUPS engine would send: that engine
// neither reports whether the service took the job nor bounds its waits.
class QtPrinterLayer : public PrinterLayer {
 public:
  // deviceName must name an installed queue; otherwise every job fails
  // rather than going to the default printer, which is what QPrinter does.
  // The queue is opened here and the service waits of every job end at
  // deadline; without one, the opening and each job get PrintServiceBound()
  // from the moment they start. A queue not opened in time fails every job
  // with ServerNotAnswering.
  explicit QtPrinterLayer(const QString& deviceName,
                          std::optional<PrintDeadline> deadline = std::nullopt);

  void PaperSize(short code) override;
  void Orientation(short code) override;
  void FontName(const QString& family) override;
  void FontSize(float points) override;
  void FontBold(bool bold) override;
  void CurrentX(float twips) override;
  void CurrentY(float twips) override;
  void Print(const QString& text) override;
  PrintOutcome EndDoc() override;
  PrintOutcome PrintImage(const QImage& image) override;

 private:
  bool Begin();
  // Points the drawing at a fresh PDF file, keeping the queue's layout.
  bool OpenSpool();
  PrintOutcome Finish();

  QString deviceName_;
  std::optional<PrintDeadline> deadline_;
  JobSettings job_;
  std::unique_ptr<QTemporaryDir> spool_;
  // Null when the queue could not be opened; openTrouble_ says why.
  std::unique_ptr<QPrinter> printer_;
  PrintTrouble openTrouble_ = PrintTrouble::None;
  QPainter painter_;
  PageDrawing drawing_;
  bool beginFailed_ = false;
};

}  // namespace minasera::printing
