// The station data beside the lists: three lines of labels in a frame
// that reaches down over the tab strip. Every line has room for its face's
// whole line, the third included, at the design's places. (At 96 DPI the
// present texts lose no ink to a label a pixel short, so a pixel check
// could not tell; the room is what keeps a foot from being cut.)
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QTest>

#include "tests/gui/gui_fixture.h"
#include "ui/twips.h"

class StationDataTest : public QObject {
  Q_OBJECT

 private slots:
  void linesAreWholeAtTheirPlaces_data();
  void linesAreWholeAtTheirPlaces();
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

MINASERA_GUI_TEST_MAIN(StationDataTest)
#include "tst_station_data.moc"
