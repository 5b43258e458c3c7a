#pragma once

#include <QRect>

namespace minasera::ui {

// 1440 twips make an inch. Window places and sizes are given in twips and
// turned into pixels with the screen's logical DPI (15 twips a pixel at 96
// DPI). One helper for all, so that every control scales alike.
inline constexpr double kTwipsPerInch = 1440;

// Logical DPI of the primary screen, 96 when there is none.
double LogicalDpi();

int Px(double twips);
QRect TwipsRect(double left, double top, double width, double height);

// Pixels back to twips, for positions read from the widgets.
double Twips(int pixels);

}  // namespace minasera::ui
