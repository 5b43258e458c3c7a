#pragma once

#include <cstdint>

namespace minasera::graph {

// X (twips) of the today marker GLine(19). It has a per-month scale of its
// own, not the per-day scale of the dots: the month field starts at
// (month - 1) x 1080 + 660 and day d of a month of N days stands d/N of the
// way through it, so the last day of a month falls on the month's right
// line (31 January: 1740). February has 29 days when the year is divisible
// by 4. A month outside 1..12 gives the field start alone.
// Throws solar::Int16Overflow where the 16-bit steps leave their range, as
// only a date text of another layout can make them.
std::int16_t MarkerX(std::int16_t month, std::int16_t day, std::int16_t year);

}  // namespace minasera::graph
