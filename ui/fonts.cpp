#include "ui/fonts.h"

#include <QStringList>

namespace minasera::ui {

void InstallFontSubstitutions() {
  const QStringList proportional = {"IPAPGothic",         "IPAexGothic", "Noto Sans CJK JP",
                                    "Source Han Sans JP", "VL PGothic",  "TakaoPGothic",
                                    "IPAGothic"};
  const QStringList fixed = {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP",
                             "VL Gothic", "TakaoGothic",           "IPAPGothic"};
  QFont::insertSubstitutions(QString::fromUtf8(kPGothic), proportional);
  QFont::insertSubstitutions(QStringLiteral("MS PGothic"), proportional);
  QFont::insertSubstitutions(QString::fromUtf8(kGothic), fixed);
  QFont::insertSubstitutions(QStringLiteral("MS Gothic"), fixed);
}

QFont DesignFont(const char* family, double pointSize, bool bold) {
  QFont f(QString::fromUtf8(family));
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

}  // namespace minasera::ui
