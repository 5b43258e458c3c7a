#include "printing/page/printer_layer.h"

namespace minasera::printing {

void PrinterLayer::PaperSize(short code) {
  drawing_.SetPaper(code);
}
void PrinterLayer::Orientation(short code) {
  drawing_.SetOrientation(code);
}
void PrinterLayer::FontName(const QString& family) {
  drawing_.SetFamily(family);
}
void PrinterLayer::FontSize(float points) {
  drawing_.SetPoints(points);
}
void PrinterLayer::FontBold(bool bold) {
  drawing_.SetBold(bold);
}
void PrinterLayer::CurrentX(float twips) {
  drawing_.SetX(twips);
}
void PrinterLayer::CurrentY(float twips) {
  drawing_.SetY(twips);
}

}  // namespace minasera::printing
