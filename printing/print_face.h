#pragma once

#include <QString>

namespace minasera::printing {

// The face a printed page sets a design family in. The table page's
// columns are 440 twips apart and were laid out for the design face's
// half-width digits, half an em each (90 twips at 9 pt, a time 360 twips),
// so of the family's substitutes (ui::InstallFontSubstitutions) the first
// installed one whose digits are half an em wide is chosen; IPAGothic is
// one. When none is installed, or the family has no substitutes, the family
// itself comes back and Qt's own substitution applies. The window's fonts
// are not affected. Needs a QGuiApplication.
QString PrintFace(const QString& family);

// Width of the digit "0" in ems in the given face, as it prints.
double DigitAdvanceEm(const QString& face);

}  // namespace minasera::printing
