#pragma once

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>

#include "printing/page/printer_layer.h"
#include "printing/qt_printer_layer.h"

namespace minasera::printing {

// The printer layer that writes the page as a PDF document to a device
// (a file, a buffer) instead of a print queue: no printer, no print server.
// It draws through the same PageDrawing as QtPrinterLayer, in twips, with
// the printable area where Qt's printing puts it on a sheet without
// hardware margins (kPdfMarginPt on every side), so a page comes out with
// the face and places it has when printed. Needs a QGuiApplication.
//
// The document starts with the first text; EndDoc ends it and reports
// Sent once the whole PDF is written to the device, Failed otherwise. An
// EndDoc with nothing printed writes one empty page. PrintImage puts the
// image on a page of its own, like QtPrinterLayer; it fails while a
// document of texts is open. One document per layer.
class PdfPrinterLayer : public PrinterLayer {
 public:
  // The margin Qt's PDF engine gives a printed page, in points.
  static constexpr double kPdfMarginPt = 10;

  // device must be open for writing and outlive the layer.
  explicit PdfPrinterLayer(QIODevice* device);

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
  PrintOutcome Finish();

  QIODevice* device_;
  QPdfWriter writer_;
  QPainter painter_;
  PageDrawing drawing_;
  bool begun_ = false;
  bool beginFailed_ = false;
};

}  // namespace minasera::printing
