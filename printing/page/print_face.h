#pragma once

#include <QString>
#include <optional>

namespace minasera::printing {

// The printed table's columns are 440 twips apart and were laid out for the
// design face's half-width digits, half an em each (90 twips at 9 pt, a
// time 360 twips). Set in a face with wider digits (IPAPGothic: 113 twips)
// a sunrise runs into its sunset, so the page is only legible in a face
// whose digits are half an em.
//
// The one such face a Debian desktop reliably has, kHalfEmFace, is named to
// the user with its package when no face will do (print_words.h).

// The face a printed page sets the design family in: the first of the
// family's substitutes (ui::InstallFontSubstitutions) whose glyphs, laid
// out as the page lays them out, give each digit 0-9 half an em and the
// page's Japanese texts from that same face, not from a fallback. The
// glyphs are measured, not the family names: which face a name resolves to
// depends on the session's language (under LANG=ja_JP.UTF-8 fontconfig
// lists the IPA faces by their Japanese names and resolves differently), so
// the choice holds whatever the locale. nullopt when no substitute will do
// (no such face installed, or a family without substitutes). The window's
// fonts are not affected. Needs a QGuiApplication.
std::optional<QString> PrintFace(const QString& family);

// What a page draws the family in: PrintFace, or the family itself (and
// Qt's own substitution) when none will do.
QString PageFace(const QString& family);

}  // namespace minasera::printing
