#include "printing/page/paper_layout.h"

#include <QSizeF>
#include <cmath>

namespace minasera::printing {

namespace {

// Printers describe a sheet in hundredths of a millimetre, rounded their
// own way; within this, two sizes are the same sheet.
constexpr double kSameSizeMm = 1.0;

bool SameSheet(const QPageSize& a, const QPageSize& b) {
  const QSizeF p = a.size(QPageSize::Millimeter);
  const QSizeF q = b.size(QPageSize::Millimeter);
  return std::abs(p.width() - q.width()) <= kSameSizeMm &&
         std::abs(p.height() - q.height()) <= kSameSizeMm;
}

}  // namespace

QMarginsF PaperLayout::MarginsOf(const QPageSize& size) const {
  for (const Sheet& sheet : sheets) {
    if (SameSheet(sheet.size, size)) {
      return sheet.margins;
    }
  }
  return otherMargins;
}

}  // namespace minasera::printing
