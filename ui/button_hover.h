#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ui/sub.h"

class QEvent;
class QObject;
class QPushButton;

// Which of a window's command buttons is lit up under the pointer, the same
// for the main window and the printer chooser: the button under the pointer
// in the window's colors.HiliteColor, the others in colors.NormalColor
// (the module sub's, which both windows have), and none lit while
// the pointer is over the window's surface. The window keeps the index of
// the lit button (its HoverIndex) and its own value for none; the buttons
// are repainted only when that index changes. The window's handlers call
// these; its event filter asks ButtonMovedOver what a pointer event means.
namespace minasera::ui {

// The pointer is over buttons[index].
void HoverOnto(std::span<QPushButton* const> buttons, int index, std::int16_t& hoverIndex,
               const sub::Colors& colors);
// The pointer is over the window's surface.
void HoverOff(std::span<QPushButton* const> buttons, std::int16_t none, std::int16_t& hoverIndex,
              const sub::Colors& colors);

// What ButtonMovedOver gives for a move over a disabled button, which
// raises no pointer events of its own: the pointer counts as over the
// window's surface there.
inline constexpr int kOverSurface = -1;

// For an event the window's filter sees on watched: the index of the
// enabled button a pointer move went over, kOverSurface for a disabled
// one, nullopt for any other event or object.
std::optional<int> ButtonMovedOver(std::span<QPushButton* const> buttons, const QObject* watched,
                                   const QEvent* event);

}  // namespace minasera::ui
