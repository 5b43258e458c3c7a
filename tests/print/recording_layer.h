#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "printing/page/printer_layer.h"

namespace minasera::printing::testing {

// A printer layer that keeps every call: calls as "Op value" texts in
// order, and each printed text with the position and font the calls
// before it set, as a printer's driver would take them.
class RecordingLayer : public PrinterLayer {
 public:
  struct Printed {
    float x = 0;
    float y = 0;
    QString text;
    QString font;
    float size = 0;
    bool bold = false;
  };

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

  QStringList calls;
  std::vector<Printed> printed;
  std::vector<QImage> images;

 private:
  Printed current_;  // the settings so far, for the next text
};

}  // namespace minasera::printing::testing
