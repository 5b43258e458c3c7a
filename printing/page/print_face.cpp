#include "printing/page/print_face.h"

#include <QFont>
#include <QRawFont>
#include <cmath>

namespace minasera::printing {

namespace {

// Large enough that rounding does not show in the ratio.
constexpr int kMeasurePixels = 1000;
constexpr double kHalfEm = 0.5;
constexpr double kTolerance = 0.01;  // em

// Every digit a time can have, then Japanese texts of the title line.
constexpr char16_t kDigits[] = u"0123456789";
constexpr char16_t kJapanese[] = u"年ミナセラ【】";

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
  for (const QChar c : digits + QString::fromUtf16(kJapanese)) {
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

QString NoPrintFaceWords() {
  return QStringLiteral(
             "no Japanese face with half-width digits (%1) is installed, so the table "
             "cannot print legibly: install the package %2")
      .arg(QLatin1String(kHalfEmFace), QLatin1String(kHalfEmFacePackage));
}

}  // namespace minasera::printing
