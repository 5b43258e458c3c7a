#include "ui/button_face.h"

#include <QPushButton>

#include "ui/colors.h"

namespace minasera::ui {

namespace {

void PaintFace(QPushButton* button, const QColor& face) {
  // A style sheet, not the palette alone: the palette's Button role only
  // tints the platform style's gradient, and the face must show the colour
  // itself. The palette carries it too, for whoever reads the back colour.
  QPalette p = button->palette();
  p.setColor(QPalette::Button, face);
  button->setPalette(p);
  button->setStyleSheet(
      QStringLiteral("QPushButton { background-color: %1; border: 2px outset %1; }"
                     " QPushButton:pressed { border-style: inset; }")
          .arg(face.name()));
}

}  // namespace

void SetButtonFace(QPushButton* button, std::uint32_t value) {
  PaintFace(button, ColorFromValue(value));
}

void SetButtonBack(QPushButton* button, const QString& colorText) {
  PaintFace(button, ColorFromText(colorText));
}

}  // namespace minasera::ui
