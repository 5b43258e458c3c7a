#include "tests/print/recording_layer.h"

namespace minasera::printing::testing {

void RecordingLayer::Changed(Setting setting) {
  const PageDrawing& d = drawing();
  switch (setting) {
    case Setting::Paper:
      calls << QStringLiteral("PaperSize %1").arg(d.paper());
      break;
    case Setting::Orientation:
      calls << QStringLiteral("Orientation %1").arg(d.orientation());
      break;
    case Setting::FontName:
      calls << QStringLiteral("FontName ") + d.family();
      break;
    case Setting::FontSize:
      calls << QStringLiteral("FontSize %1").arg(d.points());
      break;
    case Setting::FontBold:
      calls << QStringLiteral("FontBold %1").arg(d.bold() ? "true" : "false");
      break;
    case Setting::X:
      calls << QStringLiteral("CurrentX %1").arg(d.x());
      break;
    case Setting::Y:
      calls << QStringLiteral("CurrentY %1").arg(d.y());
      break;
  }
}

void RecordingLayer::Print(const QString& text) {
  calls << QStringLiteral("Print ") + text;
  const PageDrawing& d = drawing();
  printed.push_back({d.x(), d.y(), text, d.family(), d.points(), d.bold()});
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
