#pragma once

#include <cstdint>
#include <string>

namespace minasera::stations {

// Every colour the faces share, as the window's design holds them: plain
// colours as 00BBGGRR values. The window converts them to Qt's colours
// (ui::ColorFromValue), the page to a style sheet's (CssColor), through
// its binding.

// Sunrise and sunset wherever they are shown: table cells, graph scales,
// value labels.
inline constexpr std::uint32_t kSunriseRed = 0x0000C0;  // dark red
inline constexpr std::uint32_t kSunsetBlue = 0xC00000;  // dark blue

inline constexpr std::uint32_t kTitleBlue = 0x800000;   // captions, the station data
inline constexpr std::uint32_t kHiliteGrey = 0x808080;  // a button under the pointer

// Today's two cells of the annual table; in another year the two cells get
// kPlainBack and the table's own text colours back.
inline constexpr std::uint32_t kTodaySunriseBack = 0xC0C0FF;  // pink
inline constexpr std::uint32_t kTodaySunsetBack = 0xFFC0C0;   // light blue
inline constexpr std::uint32_t kTodayFore = 0x000000;         // black
inline constexpr std::uint32_t kPlainBack = 0xFFFFFF;         // white

// The twelve boxes with the month names over the table.
inline constexpr std::uint32_t kMonthBoxBack = 0xE0E0E0;

// The annual graph: the dots, RGB(190, 0, 0) and RGB(0, 0, 190), a shade
// darker than kSunriseRed and kSunsetBlue; the hour and month lines and the
// month names in dark grey; the today marker in green; the value labels on
// white (kPlainBack).
inline constexpr std::uint32_t kSunriseDot = 0x0000BE;
inline constexpr std::uint32_t kSunsetDot = 0xBE0000;
inline constexpr std::uint32_t kGraphLine = 0x404040;
inline constexpr std::uint32_t kTodayMarker = 0x00FF00;

// "#rrggbb" of a plain colour value (00BBGGRR), as a style sheet writes it:
// kSunriseRed gives "#c00000".
std::string CssColor(std::uint32_t value);

}  // namespace minasera::stations
