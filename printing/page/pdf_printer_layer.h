#pragma once

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>

#include "printing/page/paper_layout.h"
#include "printing/page/printer_layer.h"

namespace minasera::printing {

// The printer layer that writes the page as a PDF document to a device (a
// file, a buffer): the page of minasera-table --pdf, and the page a print
// hands to a queue. It draws in twips, with the printable area where Qt's
// printing puts it: kPdfMarginPt from every edge of the sheet, more where
// the paper it is drawn for cannot be printed into. So a page comes out
// with the face and places it has when printed. Needs a QGuiApplication.
//
// The document starts with the first text; EndDoc ends it and reports
// Sent once the whole PDF is written to the device, Failed otherwise. An
// EndDoc with nothing printed writes one empty page. PrintImage puts the
// image on a page of its own; it fails while a document of texts is open.
// One document per layer.
class PdfPrinterLayer : public PrinterLayer {
 public:
  // The margin Qt's PDF engine gives a printed page, in points.
  static constexpr double kPdfMarginPt = 10;

  // device must be open for writing and outlive the layer. paper is what
  // the page is drawn for: by default A4 with no margins of its own, as a
  // PDF file has.
  explicit PdfPrinterLayer(QIODevice* device, PaperLayout paper = {});

  void Print(const QString& text) override;
  PrintOutcome EndDoc() override;
  PrintOutcome PrintImage(const QImage& image) override;

 private:
  bool Begin();
  PrintOutcome Finish();

  QIODevice* device_;
  PaperLayout paper_;
  QPdfWriter writer_;
  QPainter painter_;
  bool begun_ = false;
  bool beginFailed_ = false;
};

}  // namespace minasera::printing
