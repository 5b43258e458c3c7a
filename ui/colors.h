#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

#include "stations/colors.h"

namespace minasera::ui {

// Colour values as the window's design holds them: 00BBGGRR for a plain
// colour, 0x80000000 + index for a system colour of the palette.
inline constexpr std::uint32_t kSystemColor = 0x80000000u;
inline constexpr std::uint32_t kSystemWindow = 0x80000005u;      // window background
inline constexpr std::uint32_t kSystemWindowText = 0x80000008u;  // window text
inline constexpr std::uint32_t kSystemButtonFace = 0x8000000Fu;  // button face

// The colours the window shares with the page, from their one home.
inline constexpr std::uint32_t kSunriseRed = stations::kSunriseRed;
inline constexpr std::uint32_t kSunsetBlue = stations::kSunsetBlue;
inline constexpr std::uint32_t kTitleBlue = stations::kTitleBlue;
inline constexpr std::uint32_t kHiliteGrey = stations::kHiliteGrey;

// The colour of a value; system colours come from the application palette.
QColor ColorFromValue(std::uint32_t value);

// The 32-bit value of a decimal colour text ("8421504", "-2147483633").
// A text that is no number gives 0 (black); out-of-range values wrap to 32 bits.
std::uint32_t ColorValueOfText(const QString& text);

// ColorFromValue(ColorValueOfText(text)).
QColor ColorFromText(const QString& text);

// The decimal text of a colour value read as a signed 32-bit number, as the
// module sub holds colours: 0x808080 gives "8421504", the system button face
// 0x8000000F "-2147483633". ColorValueOfText gives value back.
QString ColorText(std::uint32_t value);

}  // namespace minasera::ui
