#include "ui/colors.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

#include "stations/text_value.h"
#include "ui/text_view.h"

namespace minasera::ui {

namespace {

QPalette::ColorRole RoleOf(std::uint32_t index) {
  switch (index) {
    case 0x05:
      return QPalette::Base;
    case 0x08:
      return QPalette::Text;
    case 0x0D:
      return QPalette::Highlight;
    case 0x0E:
      return QPalette::HighlightedText;
    case 0x12:
      return QPalette::ButtonText;
    case 0x0F:
    default:
      return QPalette::Button;
  }
}

}  // namespace

QColor ColorFromValue(std::uint32_t value) {
  if (value >= kSystemColor) {
    return QApplication::palette().color(RoleOf(value & 0xFFu));
  }
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

std::uint32_t ColorValueOfText(const QString& text) {
  const double v = stations::Val(View(text));
  if (!std::isfinite(v)) {
    return 0;
  }
  const double r = std::nearbyint(std::fmod(v, 4294967296.0));
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(r));
}

QColor ColorFromText(const QString& text) {
  return ColorFromValue(ColorValueOfText(text));
}

QString ColorText(std::uint32_t value) {
  return QString::number(static_cast<std::int32_t>(value));
}

}  // namespace minasera::ui
