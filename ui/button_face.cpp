#include "ui/button_face.h"

#include <QPushButton>

#include "ui/colors.h"

namespace minasera::ui {

void SetButtonFace(QPushButton* button, std::uint32_t value) {
  const QColor face = ColorFromValue(value);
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

void SetButtonBack(QPushButton* button, const QString& colorText) {
  SetButtonFace(button, ColorValueOfText(colorText));
}

}  // namespace minasera::ui
