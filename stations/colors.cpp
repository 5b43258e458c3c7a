#include "stations/colors.h"

#include <cstdio>

namespace minasera::stations {

std::string CssColor(std::uint32_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(value & 0xFF),
                static_cast<unsigned>((value >> 8) & 0xFF),
                static_cast<unsigned>((value >> 16) & 0xFF));
  return text;
}

}  // namespace minasera::stations
