#include "printing/print_face.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace minasera::printing {

namespace {

// Large enough that hinting and rounding do not show in the ratio.
constexpr int kMeasurePixels = 1000;
constexpr double kHalfEm = 0.5;
constexpr double kTolerance = 0.01;  // em

QFont MeasuringFont(const QString& face) {
  QFont f(face);
  f.setPixelSize(kMeasurePixels);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace

double DigitAdvanceEm(const QString& face) {
  const QFontMetricsF metrics(MeasuringFont(face));
  return metrics.horizontalAdvance(QLatin1Char('0')) / kMeasurePixels;
}

QString PrintFace(const QString& family) {
  const QStringList installed = QFontDatabase::families();
  // Qt keeps substitutes in lower case; the installed name is the one to use.
  for (const QString& substitute : QFont::substitutes(family)) {
    const auto found = std::find_if(installed.begin(), installed.end(), [&](const QString& f) {
      return f.compare(substitute, Qt::CaseInsensitive) == 0;
    });
    if (found == installed.end()) {
      continue;
    }
    const QString candidate = *found;
    if (QFontInfo(MeasuringFont(candidate)).family() != candidate) {
      continue;
    }
    if (std::abs(DigitAdvanceEm(candidate) - kHalfEm) <= kTolerance) {
      return candidate;
    }
  }
  return family;
}

}  // namespace minasera::printing
