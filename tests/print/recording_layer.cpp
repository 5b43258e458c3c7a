#include "tests/print/recording_layer.h"

namespace minasera::printing::testing {

void RecordingLayer::PaperSize(short code) {
  calls << QStringLiteral("PaperSize %1").arg(code);
  PrinterLayer::PaperSize(code);
}
void RecordingLayer::Orientation(short code) {
  calls << QStringLiteral("Orientation %1").arg(code);
  PrinterLayer::Orientation(code);
}
void RecordingLayer::FontName(const QString& family) {
  calls << QStringLiteral("FontName ") + family;
  current_.font = family;
  PrinterLayer::FontName(family);
}
void RecordingLayer::FontSize(float points) {
  calls << QStringLiteral("FontSize %1").arg(points);
  current_.size = points;
  PrinterLayer::FontSize(points);
}
void RecordingLayer::FontBold(bool bold) {
  calls << QStringLiteral("FontBold %1").arg(bold ? "true" : "false");
  current_.bold = bold;
  PrinterLayer::FontBold(bold);
}
void RecordingLayer::CurrentX(float twips) {
  calls << QStringLiteral("CurrentX %1").arg(twips);
  current_.x = twips;
  PrinterLayer::CurrentX(twips);
}
void RecordingLayer::CurrentY(float twips) {
  calls << QStringLiteral("CurrentY %1").arg(twips);
  current_.y = twips;
  PrinterLayer::CurrentY(twips);
}

void RecordingLayer::Print(const QString& text) {
  calls << QStringLiteral("Print ") + text;
  Printed p = current_;
  p.text = text;
  printed.push_back(p);
}
PrintOutcome RecordingLayer::EndDoc() {
  calls << QStringLiteral("EndDoc");
  return {};
}
PrintOutcome RecordingLayer::PrintImage(const QImage& image) {
  calls << QStringLiteral("PrintImage %1x%2").arg(image.width()).arg(image.height());
  images.push_back(image);
  return {};
}

}  // namespace minasera::printing::testing
