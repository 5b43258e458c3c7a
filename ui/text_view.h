#pragma once

#include <QString>
#include <string_view>

namespace minasera::ui {

// A window text as the UTF-16 code units the computation reads (numeric
// values, date texts), without a copy. Valid while the QString lives.
inline std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace minasera::ui
