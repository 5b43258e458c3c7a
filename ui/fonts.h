#pragma once

#include <QFont>

namespace minasera::ui {

// The design asks for the Japanese Gothic faces by names no Debian font
// answers to, so at start-up they are mapped to the Japanese Gothic faces a
// Linux desktop has: IPA first, then Noto/Source Han, VL, Takao. Call once
// after the QApplication exists.
void InstallFontSubstitutions();

inline constexpr const char* kPGothic = "ＭＳ Ｐゴシック";  // proportional
inline constexpr const char* kGothic = "ＭＳ ゴシック";     // fixed pitch

// A font of the design: family, size in points, weight.
QFont DesignFont(const char* family, double pointSize, bool bold);

}  // namespace minasera::ui
