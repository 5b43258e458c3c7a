#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "printing/page/printer_layer.h"

namespace minasera::printing::testing {

// A printer layer that keeps every call: calls as "Op value" texts in
// order, and each printed text with the position and font it got.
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

  void Print(const QString& text) override;
  PrintOutcome EndDoc() override;
  PrintOutcome PrintImage(const QImage& image) override;

  QStringList calls;
  std::vector<Printed> printed;
  std::vector<QImage> images;

 protected:
  void Changed(Setting setting) override;
};

}  // namespace minasera::printing::testing
