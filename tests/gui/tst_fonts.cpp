// The design's font names resolve to a Japanese Gothic face.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "tests/gui/gui_fixture.h"

namespace {

// In a Japanese session fontconfig gives the IPA faces their Japanese names.
const QStringList kIpaPGothic = {"IPAPGothic", "IPA Pゴシック"};
const QStringList kIpaGothic = {"IPAGothic", "IPAゴシック"};
// Built from the two lists above, so it must stay below them: constants in one file are
// initialised from top to bottom. It serves both as the condition for running the test and as the
// set of accepted results.
const QStringList kJapaneseFaces =
    kIpaPGothic + kIpaGothic +
    QStringList{"IPAexGothic",        "IPAexゴシック", "Noto Sans CJK JP", "Noto Sans Mono CJK JP",
                "Source Han Sans JP", "VL PGothic",    "VL Gothic",        "TakaoPGothic",
                "TakaoGothic"};

}  // namespace

class FontsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void designFontsResolveToJapaneseFaces_data();
  void designFontsResolveToJapaneseFaces();
};

void FontsTest::initTestCase() {
  const QStringList families = QFontDatabase::families();
  bool any = false;
  for (const QString& f : kJapaneseFaces) {
    any = any || families.contains(f);
  }
  // One installed face is enough to go on. QFAIL and QSKIP both return from this function, so in
  // CI a missing font fails and elsewhere it skips the whole class.
  if (!any) {
    const char* why = "no Japanese Gothic face installed (fonts-ipafont-gothic)";
    if (minasera::guitest::InCi()) {
      QFAIL(why);
    }
    QSKIP(why);
  }
}

void FontsTest::designFontsResolveToJapaneseFaces_data() {
  // The value is the object name that findChild looks up; the row name only labels the output.
  QTest::addColumn<QString>("control");
  QTest::addRow("grid, ＭＳ Ｐゴシック 9") << "grid";
  QTest::addRow("station data, ＭＳ ゴシック 9 bold") << "lbl0";
  QTest::addRow("title, ＭＳ Ｐゴシック 14.25 bold") << "lbl2";
  QTest::addRow("value label, ＭＳ Ｐゴシック 9.75 bold") << "lbl27";
}

void FontsTest::designFontsResolveToJapaneseFaces() {
  QFETCH(QString, control);
  auto sun = minasera::guitest::OpenWindow(QStringLiteral("2013/11/21"));
  auto* w = sun->findChild<QWidget*>(control);
  QVERIFY(w != nullptr);
  // QFontInfo reports the face actually matched, while w->font() keeps the family that was asked
  // for. The test compares the two.
  const QFontInfo info(w->font());
  QVERIFY2(kJapaneseFaces.contains(info.family()),
           qPrintable(w->font().family() + QStringLiteral(" resolves to ") + info.family()));
  // Proportional names take the proportional face where IPA is there.
  const QStringList families = QFontDatabase::families();
  // Either spelling counts, since the name depends on the session's language. Without IPA PGothic
  // the stricter check is left out.
  if (families.contains(kIpaPGothic[0]) || families.contains(kIpaPGothic[1])) {
    const bool proportional = w->font().family() == QStringLiteral("ＭＳ Ｐゴシック");
    QVERIFY2((proportional ? kIpaPGothic : kIpaGothic).contains(info.family()),
             qPrintable(w->font().family() + QStringLiteral(" resolves to ") + info.family()));
  }
}

MINASERA_GUI_TEST_MAIN(FontsTest)
#include "tst_fonts.moc"
