#include "printing/page/printer_layer.h"

namespace minasera::printing {

void PrinterLayer::PaperSize(short code) {
  drawing_.SetPaper(code);
  Changed(Setting::Paper);
}
void PrinterLayer::Orientation(short code) {
  drawing_.SetOrientation(code);
  Changed(Setting::Orientation);
}
void PrinterLayer::FontName(const QString& family) {
  drawing_.SetFamily(family);
  Changed(Setting::FontName);
}
void PrinterLayer::FontSize(float points) {
  drawing_.SetPoints(points);
  Changed(Setting::FontSize);
}
void PrinterLayer::FontBold(bool bold) {
  drawing_.SetBold(bold);
  Changed(Setting::FontBold);
}
void PrinterLayer::CurrentX(float twips) {
  drawing_.SetX(twips);
  Changed(Setting::X);
}
void PrinterLayer::CurrentY(float twips) {
  drawing_.SetY(twips);
  Changed(Setting::Y);
}

void PrinterLayer::Changed(Setting) {}

}  // namespace minasera::printing
