#include "printing/page/print_face.h"

#include <QFont>
#include <QRawFont>
#include <cmath>

#include "stations/program_name.h"

namespace minasera::printing {

namespace {

// Large enough that rounding does not show in the ratio.
constexpr int kMeasurePixels = 1000;
constexpr double kHalfEm = 0.5;
constexpr double kTolerance = 0.01;  // em

// Every digit a time can have; the Japanese of the title line is its year
// sign, the program's name and the brackets round the station.
constexpr char16_t kDigits[] = u"0123456789";
constexpr char16_t kTitleSigns[] = u"年【】";

bool GivesHalfEmDigits(const QString& face) {
  QFont font(face);
  font.setPixelSize(kMeasurePixels);
  font.setHintingPreference(QFont::PreferNoHinting);
  // The face the name resolves to, as the painter gets it; what it lacks
  // would come from a fallback face instead.
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) {
    return false;
  }
  const QString digits = QString::fromUtf16(kDigits);
  const QString japanese =
      QString::fromUtf16(kTitleSigns) + QString::fromUtf8(stations::kProgramName);
  for (const QChar c : digits + japanese) {
    if (!raw.supportsCharacter(c)) {
      return false;
    }
  }
  for (const QPointF& advance : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(digits))) {
    if (std::abs(advance.x() / raw.pixelSize() - kHalfEm) > kTolerance) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<QString> PrintFace(const QString& family) {
  for (const QString& substitute : QFont::substitutes(family)) {
    if (GivesHalfEmDigits(substitute)) {
      return substitute;
    }
  }
  return std::nullopt;
}

QString PageFace(const QString& family) {
  return PrintFace(family).value_or(family);
}

}  // namespace minasera::printing
