#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <vector>

namespace minasera::printing {

// What a printer prints on, as far as a page drawn for it needs to know:
// the sheet it takes when a page names none, and the margins it cannot
// print into. Margins are in points, as left, top, right and bottom of the
// sheet held upright; they are not turned with a landscape page.
struct PaperLayout {
  struct Sheet {
    QPageSize size;
    QMarginsF margins;
  };

  QPageSize defaultSize{QPageSize::A4};
  std::vector<Sheet> sheets;  // the sizes the printer names, each with its margins
  QMarginsF otherMargins;     // for a size it does not name

  // The margins of the printer's sheet of that size (sizes within a
  // millimetre count as one), else otherMargins.
  QMarginsF MarginsOf(const QPageSize& size) const;
};

}  // namespace minasera::printing
