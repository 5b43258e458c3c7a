#include "tests/print/recording_layer.h"

namespace minasera::printing::testing {

void RecordingLayer::PaperSize(short code) {
  calls << QStringLiteral("PaperSize %1").arg(code);
}
void RecordingLayer::Orientation(short code) {
  calls << QStringLiteral("Orientation %1").arg(code);
}
void RecordingLayer::FontName(const QString& family) {
  calls << QStringLiteral("FontName ") + family;
  state_.font = family;
}
void RecordingLayer::FontSize(float points) {
  calls << QStringLiteral("FontSize %1").arg(points);
  state_.size = points;
}
void RecordingLayer::FontBold(bool bold) {
  calls << QStringLiteral("FontBold %1").arg(bold ? "true" : "false");
  state_.bold = bold;
}
void RecordingLayer::CurrentX(float twips) {
  calls << QStringLiteral("CurrentX %1").arg(twips);
  state_.x = twips;
}
void RecordingLayer::CurrentY(float twips) {
  calls << QStringLiteral("CurrentY %1").arg(twips);
  state_.y = twips;
}
void RecordingLayer::Print(const QString& text) {
  calls << QStringLiteral("Print ") + text;
  Printed p = state_;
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
