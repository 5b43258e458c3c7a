// The window at a device pixel ratio of 2 (QT_SCALE_FACTOR=2, set by
// CTest): the grab has twice the pixels, the month boxes still sit on their
// months' header cells and every dot of the graph lies inside its grid
// lines. Everything is read from the grabbed pixels; the grid's cells and
// the picture's place are taken from the widgets and scaled to the grab.
#include <QFrame>
#include <QTableView>
#include <QTest>

#include "graph/annual_graph.h"
#include "graph/dots.h"
#include "mainwindow/tab_control.h"
#include "tests/gui/gui_fixture.h"
#include "ui/twips.h"

using minasera::mainwindow::Sun;
namespace ui = minasera::ui;

namespace {

constexpr double kRatio = 2;
const QColor kBoxColor(224, 224, 224);  // the month boxes' back colour, E0E0E0
const QColor kSunriseDot(190, 0, 0);
const QColor kSunsetDot(0, 0, 190);

// The grid lines of the graph, twips of the picture, and the width of a
// month between them, as the window's design gives them. Kept apart from
// graph/ on purpose: the pixels are measured against these, so a wrong
// constant there shows here.
constexpr int kLeftLine = 660;
constexpr int kRightLine = 13620;
constexpr int kTopLine = 645;
constexpr int kBottomLine = 6645;
constexpr int kMonthField = 1080;

struct Grab {
  QImage image;
  double ratio = 0;
};

Grab GrabWindow(Sun& sun) {
  QApplication::processEvents();
  const QPixmap shot = sun.grab();
  return {shot.toImage(), shot.devicePixelRatio()};
}

// A rectangle of sun's logical coordinates in the grab's pixels.
QRect InGrab(const QRect& logical, double ratio) {
  return {qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
          qRound(logical.height() * ratio)};
}

// Row 0's cells of month i (columns 3i+1 and 3i+2) in sun's coordinates,
// with the grid lines to their right and below, which the box may cover.
QRect HeaderCells(const Sun& sun, int i) {
  const QTableView* v = sun.grid().View();
  const int left = v->columnViewportPosition(3 * i + 1);
  const int right = v->columnViewportPosition(3 * i + 2) + v->columnWidth(3 * i + 2);
  const QRect cells(left, v->rowViewportPosition(0), right - left, v->rowHeight(0));
  return cells.translated(v->viewport()->mapTo(&sun, QPoint(0, 0)));
}

struct Run {
  int first = 0;
  int last = 0;  // inclusive
  int length() const { return last - first + 1; }
};

// Runs of colour c along row y of the image between x0 and x1.
std::vector<Run> RunsInRow(const QImage& image, int y, int x0, int x1, const QColor& c) {
  std::vector<Run> runs;
  for (int x = x0; x <= x1; ++x) {
    if (image.pixelColor(x, y) != c) {
      continue;
    }
    if (!runs.empty() && runs.back().last == x - 1) {
      runs.back().last = x;
    } else {
      runs.push_back({x, x});
    }
  }
  return runs;
}

// What is wrong with the month boxes in the grab, empty when each box
// covers its own month's header cells. The boxes are found by their colour
// along a row of the header above the month names, where nothing but the
// boxes has it.
QStringList BoxProblems(const Grab& grab, const Sun& sun) {
  QStringList problems;
  std::array<QRect, 12> cells;
  for (int i = 0; i < 12; ++i) {
    cells[static_cast<std::size_t>(i)] = InGrab(HeaderCells(sun, i), grab.ratio);
  }
  const QRect& header = cells[0];
  std::vector<Run> boxes;
  int row = -1;
  for (int y = header.top(); y < header.top() + header.height() / 3; ++y) {
    boxes = RunsInRow(grab.image, y, qMax(0, cells[0].left() - header.width()),
                      qMin(grab.image.width() - 1, cells[11].right() + header.width()), kBoxColor);
    if (boxes.size() == 12) {
      row = y;
      break;
    }
  }
  if (row < 0) {
    return {QStringLiteral("no row of the header shows twelve boxes (last row: %1 runs)")
                .arg(boxes.size())};
  }
  for (int i = 0; i < 12; ++i) {
    const QRect& c = cells[static_cast<std::size_t>(i)];
    const Run& box = boxes[static_cast<std::size_t>(i)];
    // The box's height, along its left edge, clear of the centred name.
    int top = row;
    int bottom = row;
    while (top > 0 && grab.image.pixelColor(box.first, top - 1) == kBoxColor) {
      --top;
    }
    while (bottom + 1 < grab.image.height() &&
           grab.image.pixelColor(box.first, bottom + 1) == kBoxColor) {
      ++bottom;
    }
    const bool inside =
        box.first >= c.left() && box.last <= c.right() && top >= c.top() && bottom <= c.bottom();
    const bool covers = box.length() >= 0.9 * c.width() && bottom - top + 1 >= 0.75 * c.height();
    if (!inside || !covers) {
      problems << QStringLiteral("box %1 at x %2..%3, y %4..%5; its cells at x %6..%7, y %8..%9")
                      .arg(i)
                      .arg(box.first)
                      .arg(box.last)
                      .arg(top)
                      .arg(bottom)
                      .arg(c.left())
                      .arg(c.right())
                      .arg(c.top())
                      .arg(c.bottom());
    }
  }
  return problems;
}

struct DotCheck {
  QStringList strays;  // dot pixels outside the grid lines, the first few
  int strayCount = 0;
  std::array<int, 12> sunrisePixels{};  // per month field
  std::array<int, 12> sunsetPixels{};
};

// The dot pixels of the picture in the grab. A dot at (x, y) covers the
// pixel of (x, y) and the one to its upper left, so the pixels of a dot on a
// grid line reach one picture pixel beyond it to the left and upwards.
DotCheck CheckDots(const Grab& grab, const Sun& sun) {
  DotCheck check;
  const minasera::graph::AnnualGraph* picture = sun.Picture1();
  const QRect area = InGrab(QRect(picture->mapTo(&sun, QPoint(0, 0)), picture->size()), grab.ratio);
  const auto low = [&](int twips) { return qRound((ui::Px(twips) - 1) * grab.ratio); };
  const auto high = [&](int twips) { return qRound((ui::Px(twips) + 1) * grab.ratio) - 1; };
  const QRect allowed(QPoint(low(kLeftLine), low(kTopLine)),
                      QPoint(high(kRightLine), high(kBottomLine)));
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = grab.image.pixelColor(x, y);
      const bool sunrise = c == kSunriseDot;
      if (!sunrise && c != kSunsetDot) {
        continue;
      }
      const QPoint p = QPoint(x, y) - area.topLeft();
      if (!allowed.contains(p)) {
        if (++check.strayCount <= 5) {
          check.strays << QStringLiteral("%1 at picture pixel (%2, %3)")
                              .arg(sunrise ? QStringLiteral("sunrise") : QStringLiteral("sunset"))
                              .arg(p.x())
                              .arg(p.y());
        }
        continue;
      }
      const double twips = ui::Twips(qRound(p.x() / grab.ratio));
      const int month = qBound(0, static_cast<int>((twips - kLeftLine) / kMonthField), 11);
      (sunrise ? check.sunrisePixels : check.sunsetPixels)[static_cast<std::size_t>(month)]++;
    }
  }
  return check;
}

std::unique_ptr<Sun> TokyoHaneda2013() {
  // The clock reads 21 November 2013 from here on (ui::SetDateTextSource).
  auto sun = minasera::guitest::OpenWindow(QStringLiteral("2013/11/21"));
  minasera::guitest::Choose(*sun, 1, QStringLiteral("2013"));
  minasera::guitest::Choose(*sun, 0, QStringLiteral("東京(羽田)"));
  return sun;
}

}  // namespace

class HiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void grabHasTwiceThePixels();
  void monthBoxesCoverTheirHeaderCells();
  void shiftedBoxesAreFound();
  void dotsInsideTheGridLines();
  void dotsOutsideAreFound();
};

void HiDpiTest::grabHasTwiceThePixels() {
  auto sun = TokyoHaneda2013();
  QCOMPARE(sun->devicePixelRatioF(), kRatio);
  const Grab grab = GrabWindow(*sun);
  QCOMPARE(grab.ratio, kRatio);
  QCOMPARE(grab.image.size(), sun->size() * kRatio);
  // The layout is in logical pixels, the same at any ratio.
  QCOMPARE(sun->size(), QSize(ui::Px(14655), ui::Px(8550)));
}

void HiDpiTest::monthBoxesCoverTheirHeaderCells() {
  auto sun = TokyoHaneda2013();
  const QStringList problems = BoxProblems(GrabWindow(*sun), *sun);
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
}

void HiDpiTest::shiftedBoxesAreFound() {
  auto sun = TokyoHaneda2013();
  const QTableView* v = sun->grid().View();
  for (int i = 0; i < 12; ++i) {
    sun->Frame1(i)->move(sun->Frame1(i)->pos() + QPoint(v->columnWidth(3 * i + 1), 0));
  }
  const QStringList problems = BoxProblems(GrabWindow(*sun), *sun);
  QCOMPARE(problems.size(), 12);
}

void HiDpiTest::dotsInsideTheGridLines() {
  auto sun = TokyoHaneda2013();
  minasera::guitest::ClickTab(*sun, 1);
  QCOMPARE(sun->SSTab()->Tab(), 1);
  const DotCheck check = CheckDots(GrabWindow(*sun), *sun);
  QVERIFY2(check.strayCount == 0,
           qPrintable(QStringLiteral("%1 stray pixels: ").arg(check.strayCount) +
                      check.strays.join(QStringLiteral("; "))));
  // Both curves reach across the year: dots in every month's field.
  for (int m = 0; m < 12; ++m) {
    QVERIFY2(check.sunrisePixels[static_cast<std::size_t>(m)] > 0, qPrintable(QString::number(m)));
    QVERIFY2(check.sunsetPixels[static_cast<std::size_t>(m)] > 0, qPrintable(QString::number(m)));
  }
}

void HiDpiTest::dotsOutsideAreFound() {
  auto sun = TokyoHaneda2013();
  minasera::guitest::ClickTab(*sun, 1);
  // Just beyond the left and top lines, and beyond the right and bottom ones.
  sun->Picture1()->PSet(kLeftLine - 45, kTopLine + 600, minasera::graph::kSunriseDot);
  sun->Picture1()->PSet(kLeftLine + 600, kTopLine - 30, minasera::graph::kSunriseDot);
  sun->Picture1()->PSet(kRightLine + 45, kBottomLine - 600, minasera::graph::kSunsetDot);
  sun->Picture1()->PSet(kRightLine - 600, kBottomLine + 45, minasera::graph::kSunsetDot);
  const DotCheck check = CheckDots(GrabWindow(*sun), *sun);
  // Each dot is 2 x 2 picture pixels, 4 x 4 in the grab.
  QCOMPARE(check.strayCount, 4 * 16);
}

MINASERA_GUI_TEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
