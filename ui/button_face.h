#pragma once

#include <QString>
#include <cstdint>

class QPushButton;

namespace minasera::ui {

// The one look of the command buttons of both windows (graphical style): a
// flat face filled with the back colour and a 2-pixel edge in lighter and
// darker shades of it, turned inward while the button is held down. The
// caption keeps the palette's text colours, greyed when disabled.
//
// value is a colour value as colors.h reads it (00BBGGRR, or a system
// colour from 0x80000000 up); colorText its decimal text, as the module
// sub holds HiliteColor and NormalColor.
void SetButtonFace(QPushButton* button, std::uint32_t value);
void SetButtonBack(QPushButton* button, const QString& colorText);

}  // namespace minasera::ui
