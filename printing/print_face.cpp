#include "printing/print_face.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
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
  const QString digits = QString::fromUtf16(kDigits);
  QTextLayout layout(digits + QString::fromUtf16(kJapanese), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.isEmpty()) {
    return false;
  }
  // A run of its own means a face of its own: a fallback drew part of it.
  const QRawFont raw = runs.front().rawFont();
  qsizetype glyphs = 0;
  for (const QGlyphRun& run : runs) {
    if (run.rawFont() != raw) {
      return false;
    }
    glyphs += run.glyphIndexes().size();
  }
  const QList<quint32> indexes = raw.glyphIndexesForString(digits);
  if (glyphs < digits.size() || indexes.size() != digits.size() || indexes.contains(0)) {
    return false;
  }
  for (const QPointF& advance : raw.advancesForGlyphIndexes(indexes)) {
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
