#include "ui/button_hover.h"

#include <QEvent>
#include <QPushButton>

#include "ui/button_face.h"

namespace minasera::ui {

void HoverOnto(std::span<QPushButton* const> buttons, int index, std::int16_t& hoverIndex,
               const sub::Colors& colors) {
  if (hoverIndex == index) {
    return;
  }
  for (QPushButton* b : buttons) {
    SetButtonBack(b, colors.NormalColor);
  }
  SetButtonBack(buttons[static_cast<std::size_t>(index)], colors.HiliteColor);
  hoverIndex = static_cast<std::int16_t>(index);
}

void HoverOff(std::span<QPushButton* const> buttons, std::int16_t none, std::int16_t& hoverIndex,
              const sub::Colors& colors) {
  if (hoverIndex == none) {
    return;
  }
  for (QPushButton* b : buttons) {
    SetButtonBack(b, colors.NormalColor);
  }
  hoverIndex = none;
}

std::optional<int> ButtonMovedOver(std::span<QPushButton* const> buttons, const QObject* watched,
                                   const QEvent* event) {
  if (event->type() != QEvent::MouseMove) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (watched == buttons[i]) {
      return buttons[i]->isEnabled() ? static_cast<int>(i) : kOverSurface;
    }
  }
  return std::nullopt;
}

}  // namespace minasera::ui
