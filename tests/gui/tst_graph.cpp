// The annual graph: dot arithmetic, dots in the backing image, the value
// labels at the extremes, and today's cells of the table.
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <map>

#include "graph/annual_graph.h"
#include "graph/dots.h"
#include "mainwindow/grid_model.h"
#include "solar/int16.h"
#include "tests/gui/gui_fixture.h"
#include "ui/twips.h"

using minasera::graph::Curve;
using minasera::guitest::Choose;
using minasera::guitest::OpenWindow;
using minasera::mainwindow::Sun;

namespace {

// A table of texts for PlotCurve: rows x cols, empty but for the given cells.
struct FakeTable {
  int rows = 32;
  int cols = 36;
  // Keyed by row, then column, so {21, 16} is day 21 in June's sunrise column (3 x 6 - 2).
  std::map<std::pair<int, int>, std::u16string> cells;
  // Slot 0 stays empty for the header row. The array owns the day texts that the reader's views
  // point into.
  std::u16string dayTexts[32];
  FakeTable() {
    for (int r = 1; r < 32; ++r) {
      dayTexts[r] = QString::number(r).toStdU16String();
    }
  }
  // The reader keeps a pointer to this table and hands out views of its strings, so the table must
  // outlive each use of the reader and of the texts it returned.
  minasera::graph::CellReader Reader() const {
    return [this](int r, int c) -> std::u16string_view {
      if (c == 0) {
        return dayTexts[r];
      }
      // find() rather than operator[], which would insert the missing cell and does not compile in
      // a const method. A cell that was not set reads as an empty text.
      auto it = cells.find({r, c});
      return it == cells.end() ? std::u16string_view() : std::u16string_view(it->second);
    };
  }
};

// Minute offset of a time text worked out by hand: hours x 60 + minutes
// after 03:00 or 15:00.
int Offset(const QString& t, Curve curve) {
  // "0700" as a sunrise is 7 x 60 + 0 - 180 = 240; "1639" as a sunset is 16 x 60 + 39 - 900 = 99.
  // It assumes four digits and shares no code with MinuteOffset, so the image and label tests have
  // an independent expectation.
  return t.left(2).toInt() * 60 + t.mid(2, 2).toInt() - (curve == Curve::kSunrise ? 180 : 900);
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot with a partner ending in _data
// once for each row that the partner adds.
class GraphTest : public QObject {
  Q_OBJECT

 private slots:
  void minuteOffset_data();
  void minuteOffset();
  void dotPosition_data();
  void dotPosition();
  void dotOverflowThrows();
  void tieKeepsTheEarliestDate();
  void offsetZeroNeverStays();
  void emptyCellsLeaveNoGap();
  void dotsInTheImage_data();
  void dotsInTheImage();
  void valueLabelsAtTheExtremes();
  void todayCells_data();
  void todayCells();
  void todayMarkerIsGreen();
};

void GraphTest::minuteOffset_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("sunset");
  QTest::addColumn<int>("k");
  // 4 x 60 + 25 - 180 = 85.
  QTest::addRow("0425 sunrise") << QByteArray("0425") << false << 85;
  QTest::addRow("0800 sunrise") << QByteArray("0800") << false << 300;
  QTest::addRow("0300 sunrise") << QByteArray("0300") << false << 0;
  QTest::addRow("1922 sunset") << QByteArray("1922") << true << 262;
  QTest::addRow("0000 sunset") << QByteArray("0000") << true << -900;
  // Neither hours nor minutes are limited to clock values: 99 x 60 + 99 - 180 = 5859.
  QTest::addRow("9999 sunrise") << QByteArray("9999") << false << 5859;
  QTest::addRow("hours beyond 24") << QByteArray("2405") << true << 545;
  // Parts that are not numbers count as 0, which leaves just the curve's base, -180 for sunrise
  // and -900 for sunset. The empty text and the bytes beyond ASCII come out the same way.
  QTest::addRow("polar marker") << QByteArray("****") << false << -180;
  QTest::addRow("polar night") << QByteArray("----") << true << -900;
  QTest::addRow("empty") << QByteArray("") << false << -180;
  // Each pair of characters is read with its sign: -9 x 60 - 9 - 900 = -1449.
  QTest::addRow("negative parts") << QByteArray("-9-9") << true << -1449;
  QTest::addRow("bytes beyond ASCII") << QByteArray("\xff\xfe\x01\x80") << false << -180;
  // Characters after the fourth are ignored.
  QTest::addRow("longer text") << QByteArray("0425xyz") << false << 85;
}

void GraphTest::minuteOffset() {
  QFETCH(QByteArray, text);
  QFETCH(bool, sunset);
  QFETCH(int, k);
  const Curve curve = sunset ? Curve::kSunset : Curve::kSunrise;
  QCOMPARE(minasera::graph::MinuteOffset(std::string_view(text.constData(), text.size()), curve),
           k);
  // Latin-1 turns each byte into one code unit of the same value, so the wide overload sees the
  // same characters at the same positions and must return the same offset, even for the bytes
  // beyond ASCII.
  const std::u16string wide = QString::fromLatin1(text).toStdU16String();
  QCOMPARE(minasera::graph::MinuteOffset(wide, curve), k);
}

void GraphTest::dotPosition_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<bool>("leap");
  QTest::addColumn<int>("x");
  QTest::addRow("1 January") << 0 << false << 660;
  // X is 12960 / days x n + 660, rounded. Here 12960 x 31 / 365 = 1100.7, which gives 1761; over
  // 366 days it is 1097.7, which gives 1758. A wrong leap flag therefore shows up as early as
  // February.
  QTest::addRow("1 February, common year") << 31 << false << 1761;
  QTest::addRow("31 December, common year") << 364 << false << 13584;
  QTest::addRow("1 February, leap year") << 31 << true << 1758;
  QTest::addRow("31 December, leap year") << 365 << true << 13585;
}

void GraphTest::dotPosition() {
  QFETCH(int, n);
  QFETCH(bool, leap);
  QFETCH(int, x);
  QCOMPARE(minasera::graph::DotX(n, leap), x);
  // Y is 6645 - 20 x offset: 6645 - 1700 = 4945. It grows downwards, so a later time lies higher.
  // These three checks do not depend on the data row.
  QCOMPARE(minasera::graph::DotY(85), 4945);
  QCOMPARE(minasera::graph::DotY(300), 645);
  QCOMPARE(minasera::graph::DotY(262), 1405);
}

void GraphTest::dotOverflowThrows() {
  // The product is held to 16 bits as well as the result. 20 x 1638 = 32760 still fits; 20 x 1639
  // = 32780 does not, although 6645 - 32780 would.
  QCOMPARE(minasera::graph::DotY(1638), 6645 - 32760);
  QVERIFY_THROWS_EXCEPTION(minasera::solar::Int16Overflow, minasera::graph::DotY(1639));
  // On the negative side it is the subtraction that overflows: 6645 + 26120 = 32765 fits, while
  // 6645 + 26140 = 32785 is above 32767.
  QCOMPARE(minasera::graph::DotY(-1306), 32765);
  QVERIFY_THROWS_EXCEPTION(minasera::solar::Int16Overflow, minasera::graph::DotY(-1307));
  // 12960 x 904 / 365 + 660 = 32758.2 fits; one day more gives 32793.7.
  QCOMPARE(minasera::graph::DotX(904, false), 32758);
  QVERIFY_THROWS_EXCEPTION(minasera::solar::Int16Overflow, minasera::graph::DotX(905, false));
}

void GraphTest::tieKeepsTheEarliestDate() {
  FakeTable t;
  t.cells[{3, 1}] = u"0650";    // 3 January
  t.cells[{4, 1}] = u"0700";    // 4 January, the latest
  t.cells[{21, 16}] = u"0425";  // 21 June, the earliest
  t.cells[{5, 34}] = u"0700";   // 5 December, as late again
  t.cells[{22, 16}] = u"0425";  // 22 June, as early again
  // Dots are taken column by column and downwards within a column, so 4 January comes before 5
  // December and 21 June before 22 June. An equal time must not replace the one already held.
  const auto plot = minasera::graph::PlotCurve(t.Reader(), t.rows, t.cols, Curve::kSunrise, false);
  QCOMPARE(plot.dots.size(), 5u);
  QCOMPARE(QString::fromStdU16String(plot.latest.tooltip), QStringLiteral(" 1月4日 "));
  QCOMPARE(QString::fromStdU16String(plot.latest.caption), QStringLiteral("0700"));
  QCOMPARE(QString::fromStdU16String(plot.earliest.tooltip), QStringLiteral(" 6月21日 "));
  // The dot of 4 January is the second dot, n = 1: X = 12960 / 365 + 660
  // = 695.5 rounds to 696; 0700 is 240 minutes after 03:00, Y = 6645 -
  // 4800 = 1845. 0425 gives Y 4945.
  QCOMPARE(plot.latest.left, 696 - 200);
  // The label of the latest time goes 300 twips above its dot and that of the earliest 200 below,
  // both starting 200 to the left. Later times lie higher, so the labels stay outside the curve.
  QCOMPARE(plot.latest.top, 1845 - 300);
  QCOMPARE(plot.earliest.top, 4945 + 200);
}

void GraphTest::offsetZeroNeverStays() {
  FakeTable t;
  t.cells[{1, 2}] = u"1500";  // offset 0: taken while the trackers are unset ...
  t.cells[{2, 2}] = u"1510";  // ... and overwritten by the next dot for both
  t.cells[{3, 2}] = u"1520";
  const auto plot = minasera::graph::PlotCurve(t.Reader(), t.rows, t.cols, Curve::kSunset, false);
  QCOMPARE(QString::fromStdU16String(plot.latest.caption), QStringLiteral("1520"));
  // The offsets run 0, 10, 20. Zero also means unset, so the second dot replaces the first in both
  // trackers; after that 20 raises the latest and leaves the earliest at 10, on 2 January.
  QCOMPARE(QString::fromStdU16String(plot.earliest.caption), QStringLiteral("1510"));
  QCOMPARE(QString::fromStdU16String(plot.earliest.tooltip), QStringLiteral(" 1月2日 "));
}

void GraphTest::emptyCellsLeaveNoGap() {
  FakeTable t;
  t.cells[{28, 4}] = u"0600";  // 28 February
  t.cells[{1, 7}] = u"0600";   // 1 March, the next dot
  // The empty cells for 29 to 31 February and the rest of the year are passed over without
  // advancing n, so the two dots are neighbours.
  const auto plot = minasera::graph::PlotCurve(t.Reader(), t.rows, t.cols, Curve::kSunrise, false);
  QCOMPARE(plot.dots.size(), 2u);
  QCOMPARE(plot.dots[0].x, 660);  // n = 0 and 1 of a common year
  QCOMPARE(plot.dots[1].x, 696);
  // The temporary table lives until the end of this full expression, long enough for PlotCurve to
  // read through it. Keeping the reader for a later statement would leave it with a dangling
  // pointer.
  const auto none = minasera::graph::PlotCurve(FakeTable().Reader(), 32, 36, Curve::kSunset, true);
  QVERIFY(none.dots.empty());
  QVERIFY(!none.latest.placed);
}

void GraphTest::dotsInTheImage_data() {
  QTest::addColumn<QString>("year");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("n");
  // n is the day of the year counted from 0, so 1 February is 31 in both years and 31 December is
  // 364 or 365.
  QTest::addRow("1 January 2013") << "2013" << 1 << 1 << 0;
  QTest::addRow("1 February 2013") << "2013" << 1 << 2 << 31;
  QTest::addRow("31 December 2013") << "2013" << 31 << 12 << 364;
  QTest::addRow("1 February 2016") << "2016" << 1 << 2 << 31;
  QTest::addRow("31 December 2016") << "2016" << 31 << 12 << 365;
}

void GraphTest::dotsInTheImage() {
  QFETCH(QString, year);
  QFETCH(int, row);
  QFETCH(int, month);
  QFETCH(int, n);
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  Choose(*sun, 1, year);
  Choose(*sun, 0, QStringLiteral("東京(羽田)"));
  const QImage& image = sun->Picture1()->image();
  const double days = year == QStringLiteral("2016") ? 366 : 365;
  // Worked out here rather than taken from DotX, so that an error in DotX cannot hide in both. For
  // n = 31 in 2016 this is 1758.
  const int x = qRound(12960.0 / days * n + 660);
  struct Check {
    int col;
    Curve curve;
    QColor color;
  };
  // Each month takes three columns, sunrise at 3 x month - 2 and sunset one further: 34 and 35 for
  // December.
  for (const Check& c : {Check{3 * month - 2, Curve::kSunrise, QColor(190, 0, 0)},
                         Check{3 * month - 1, Curve::kSunset, QColor(0, 0, 190)}}) {
    const QString t = sun->grid().TextMatrix(row, c.col);
    const int y = 6645 - 20 * Offset(t, c.curve);
    const QPoint p(minasera::ui::Px(x), minasera::ui::Px(y));
    // The dot has to cover the pixel at its position and the one diagonally up and left of it, so
    // a dot of a single pixel fails.
    for (const QPoint q : {p, p - QPoint(1, 1)}) {
      QVERIFY2(image.pixelColor(q) == c.color,
               qPrintable(QStringLiteral("%1 at (%2, %3) twips, pixel (%4, %5): %6")
                              .arg(t)
                              .arg(x)
                              .arg(y)
                              .arg(q.x())
                              .arg(q.y())
                              .arg(image.pixelColor(q).name())));
    }
  }
}

void GraphTest::valueLabelsAtTheExtremes() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  Choose(*sun, 0, QStringLiteral("稚内"));
  // The extremes found by walking the table here, first date kept on ties.
  struct Extreme {
    QString text;
    int row = 0, col = 0, n = 0;
  };
  const auto find = [&](int firstCol, bool latest) {
    Extreme e;
    int n = 0;
    // Steps from month to month within one kind of time: from column 1 the sunrises, from column 2
    // the sunsets.
    for (int c = firstCol; c < 36; c += 3) {
      for (int r = 1; r < 32; ++r) {
        const QString t = sun->grid().TextMatrix(r, c);
        // Days that do not exist, such as 30 February, have no text. Counting them would push n,
        // and the expected X, too far right.
        if (t.isEmpty()) {
          continue;
        }
        // Four-digit times sort as text in the same order as by the clock. The strict comparison
        // keeps the first date on a tie, and the empty text lets the first time in.
        if (e.text.isEmpty() || (latest ? t > e.text : t < e.text)) {
          // Stored before n is incremented, so the first filled cell has n = 0.
          e = {t, r, c, n};
        }
        ++n;
      }
    }
    return e;
  };
  struct Want {
    int label;
    Extreme e;
    Curve curve;
    int dy;
  };
  const Want wants[] = {{27, find(1, true), Curve::kSunrise, -300},
                        {28, find(1, false), Curve::kSunrise, 200},
                        {29, find(2, true), Curve::kSunset, -300},
                        {30, find(2, false), Curve::kSunset, 200}};
  for (const Want& w : wants) {
    QLabel* l = sun->lbl(w.label);
    const QString name = QStringLiteral("lbl(%1)").arg(w.label);
    QVERIFY2(!l->isHidden(), qPrintable(name));
    QCOMPARE(l->text(), w.e.text);
    // Integer division turns both columns of a month into its number: 34 / 3 and 35 / 3 are 11,
    // plus 1 is December. The row is the day.
    QCOMPARE(l->toolTip(), QStringLiteral(" %1月%2日 ").arg(w.e.col / 3 + 1).arg(w.e.row));
    const int x = qRound(12960.0 / 365 * w.e.n + 660);
    const int y = 6645 - 20 * Offset(w.e.text, w.curve);
    // The label's distance is added in twips before the conversion to pixels. Converting the two
    // parts separately could round to a different pixel.
    QCOMPARE(l->pos(), QPoint(minasera::ui::Px(x - 200), minasera::ui::Px(y + w.dy)));
  }
}

void GraphTest::todayCells_data() {
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("year");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<bool>("marked");
  // Column 31 is November's sunrise, 3 x 11 - 2; the sunset cell is the one after it.
  QTest::addRow("current year") << "2013/11/21"
                                << "2013" << 21 << 31 << true;
  QTest::addRow("current year, yy/mm/dd") << "13/11/21"
                                          << "2013" << 21 << 31 << true;
  QTest::addRow("1 January") << "2013/01/01"
                             << "2013" << 1 << 1 << true;
  QTest::addRow("31 December") << "2013/12/31"
                               << "2013" << 31 << 34 << true;
  QTest::addRow("another year") << "2013/11/21"
                                << "2014" << 21 << 31 << false;
  // Cells outside the grid are left alone (row -1: nothing to look at).
  QTest::addRow("month first") << "11/21/2013"
                               << "11" << -1 << -1 << false;
  QTest::addRow("month 13") << "2013/13/05"
                            << "2013" << -1 << -1 << false;
  QTest::addRow("day 32") << "2013/05/32"
                          << "2013" << -1 << -1 << false;
  QTest::addRow("day 00") << "2013/05/00"
                          << "2013" << -1 << -1 << false;
}

void GraphTest::todayCells() {
  QFETCH(QString, date);
  QFETCH(QString, year);
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(bool, marked);
  auto sun = OpenWindow(date);
  Choose(*sun, 1, year);
  Choose(*sun, 0, QStringLiteral("旭川"));
  const auto& g = sun->grid();
  int coloured = 0;
  for (int r = 0; r < g.Rows(); ++r) {
    for (int c = 0; c < g.Cols(); ++c) {
      // Counts over the whole grid, headers included, so a stray coloured cell anywhere fails the
      // test and not just a wrong colour at the expected place.
      coloured += g.BackColorAt(r, c) != minasera::mainwindow::GridModel::kDefaultBack ? 1 : 0;
    }
  }
  if (row < 0) {
    QCOMPARE(coloured, 0);
    return;
  }
  // Two also holds for another year: the white set there is an explicit FFFFFF, which counts as
  // different from kDefaultBack.
  QCOMPARE(coloured, 2);
  // Today's sunrise cell pink (C0C0FF) and its sunset cell light blue
  // (FFC0C0), both with black text; in another year white (FFFFFF) with
  // the table's dark red (0000C0) and dark blue (C00000). 00BBGGRR values.
  QCOMPARE(g.BackColorAt(row, col), marked ? 0xC0C0FFu : 0xFFFFFFu);
  QCOMPARE(g.ForeColorAt(row, col), marked ? 0x000000u : 0x0000C0u);
  QCOMPARE(g.BackColorAt(row, col + 1), marked ? 0xFFC0C0u : 0xFFFFFFu);
  QCOMPARE(g.ForeColorAt(row, col + 1), marked ? 0x000000u : 0xC00000u);
  QCOMPARE(g.Row(), row);
  // The sunset cell is the current one when the colouring is done.
  QCOMPARE(g.Col(), col + 1);
  // What the grid shows: the cells' backgrounds as painted, red green blue.
  const QImage shot = g.View()->grab().toImage();
  const QColor white(255, 255, 255);
  for (int c : {col, col + 1}) {
    const QRect cell = g.View()->visualRect(g.View()->model()->index(row, c));
    // The same colours with the byte order turned round: C0C0FF as 00BBGGRR is red 255, green 192,
    // blue 192.
    const QColor want = !marked ? white : c == col ? QColor(255, 192, 192) : QColor(192, 192, 255);
    QCOMPARE(shot.pixelColor(cell.left() + 2, cell.bottom() - 1), want);
  }
}

void GraphTest::todayMarkerIsGreen() {
  // One pixel row across the graph, between two hour lines: while the
  // marker shows, one pixel of it is green 00FF00, at the marker's X; with
  // the marker hidden, none is.
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  Choose(*sun, 1, QStringLiteral("2013"));
  Choose(*sun, 0, QStringLiteral("東京(羽田)"));
  minasera::graph::AnnualGraph* picture = sun->Picture1();
  QVERIFY(picture->MarkerVisible());
  // An hour is 60 x 20 = 1200 twips, so the lines around this row are at 4245 and 3045. On a line
  // itself the marker could share its pixels with the line.
  const int row = minasera::ui::Px(3645);  // halfway between two hour lines
  const QColor green(0x00, 0xFF, 0x00);
  // Grabs afresh on each call, so the second call sees the hidden marker. The colour must match
  // exactly.
  const auto greenPixels = [&] {
    const QImage shot = picture->grab().toImage();
    QList<int> xs;
    for (int x = 0; x < shot.width(); ++x) {
      if (shot.pixelColor(x, row) == green) {
        xs << x;
      }
    }
    return xs;
  };
  // Comparing whole lists checks the count and the place together: a second green pixel fails as
  // well as a shifted one.
  QCOMPARE(greenPixels(), QList<int>{minasera::ui::Px(picture->MarkerX())});
  picture->SetMarkerVisible(false);
  QCOMPARE(greenPixels(), QList<int>{});
}

MINASERA_GUI_TEST_MAIN(GraphTest)
#include "tst_graph.moc"
