// The station data beside the lists: three lines of labels in a frame
// that reaches down over the tab strip. Every line has room for its face's
// whole line at the design's places, and shows all of its ink, the third
// line's included.
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "tests/gui/gui_fixture.h"

namespace {

// The first and last rows of img inside rect with a blue pixel: the
// labels' dark blue and its antialiasing over the grey backgrounds, which
// the tab strip's black and grey are not. (-1, -1) when there is none.
std::pair<int, int> BlueRows(const QImage& img, const QRect& rect) {
  int first = -1;
  int last = -1;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor p = img.pixelColor(x, y);
      if (p.blue() - std::max(p.red(), p.green()) > 16) {
        first = first < 0 ? y : first;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

}  // namespace
#include "ui/twips.h"

class StationDataTest : public QObject {
  Q_OBJECT

 private slots:
  void linesAreWholeAtTheirPlaces_data();
  void linesAreWholeAtTheirPlaces();
  void inkOfEveryLineShows_data();
  void inkOfEveryLineShows();
};

void StationDataTest::linesAreWholeAtTheirPlaces_data() {
  QTest::addColumn<int>("label");
  QTest::addColumn<int>("left");  // twips inside the frame, from the design
  QTest::addColumn<int>("top");
  QTest::addColumn<QString>("text");
  QTest::addRow("indicator") << 0 << 360 << 270 << "RJTT";
  QTest::addRow("latitude") << 37 << 360 << 510 << "35 33 12 N";
  QTest::addRow("longitude") << 38 << 360 << 750 << "139 46 52 E";
  QTest::addRow("ELV value") << 34 << 2520 << 270 << "21";
  QTest::addRow("EH value") << 35 << 2520 << 510 << "MSL+15";
  QTest::addRow("⊿H value") << 36 << 2520 << 750 << "-6";
  QTest::addRow("ELV") << 31 << 2040 << 270 << "ELV";
  QTest::addRow("EH") << 32 << 2040 << 510 << "EH";
  QTest::addRow("⊿H") << 33 << 2040 << 750 << "⊿H";
}

void StationDataTest::linesAreWholeAtTheirPlaces() {
  QFETCH(int, label);
  QFETCH(int, left);
  QFETCH(int, top);
  QFETCH(QString, text);
  auto sun = minasera::guitest::OpenWindow(QStringLiteral("2013/11/21"));
  minasera::guitest::Choose(*sun, 0, QStringLiteral("東京(羽田)"));
  QLabel* l = sun->lbl(label);
  QCOMPARE(l->text(), text);
  QCOMPARE(l->pos(), QPoint(minasera::ui::Px(left), minasera::ui::Px(top)));
  // The label holds its face's whole line, and the frame the whole label.
  const QFontMetrics fm(l->font());
  QVERIFY2(l->height() >= fm.height(),
           qPrintable(QStringLiteral("%1 px high, the line %2").arg(l->height()).arg(fm.height())));
  const auto* frame = qobject_cast<QFrame*>(l->parentWidget());
  QVERIFY(frame != nullptr);
  QVERIFY2(frame->rect().contains(l->geometry()),
           qPrintable(QStringLiteral("label bottom %1, frame bottom %2")
                          .arg(l->geometry().bottom())
                          .arg(frame->rect().bottom())));
}

void StationDataTest::inkOfEveryLineShows_data() {
  linesAreWholeAtTheirPlaces_data();
}

void StationDataTest::inkOfEveryLineShows() {
  // The window's pixels of a label hold as many rows of ink as the same
  // text drawn by a label with room to spare: none is cut.
  QFETCH(int, label);
  auto sun = minasera::guitest::OpenWindow(QStringLiteral("2013/11/21"));
  minasera::guitest::Choose(*sun, 0, QStringLiteral("東京(羽田)"));
  QLabel* l = sun->lbl(label);
  const QImage shot = sun->grab().toImage();
  const auto shown = BlueRows(shot, QRect(l->mapTo(sun.get(), QPoint(0, 0)), l->size()));

  QLabel roomy(l->text());
  roomy.setFont(l->font());
  roomy.setPalette(l->palette());
  roomy.setAlignment(l->alignment());
  roomy.resize(l->width(), 3 * QFontMetrics(l->font()).height());
  const QImage free = roomy.grab().toImage();
  const auto whole = BlueRows(free, free.rect());
  QVERIFY(whole.first >= 0);
  QCOMPARE(shown.second - shown.first, whole.second - whole.first);
}

MINASERA_GUI_TEST_MAIN(StationDataTest)
#include "tst_station_data.moc"
