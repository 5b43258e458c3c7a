// Button highlighting under the pointer, driven by real pointer moves.
#include <QPushButton>
#include <QTest>

#include "mainwindow/tab_control.h"
#include "tests/gui/gui_fixture.h"
#include "ui/colors.h"
#include "ui/sub.h"

using minasera::guitest::OpenWindow;
using minasera::mainwindow::Sun;

namespace {

// The back colour a button shows: a pixel inside its face, clear of the
// 3D edge and of the caption.
QColor Face(QPushButton* button) {
  return button->grab().toImage().pixelColor(6, button->height() / 2);
}

void MoveTo(Sun& sun, const QString& target) {
  if (target == QStringLiteral("cmd0") || target == QStringLiteral("cmd1")) {
    QPushButton* b = sun.cmd(target.back().digitValue());
    QTest::mouseMove(b, QPoint(b->width() / 3, b->height() / 2));
  } else if (target == QStringLiteral("cmd1 again")) {
    QTest::mouseMove(sun.cmd(1), QPoint(sun.cmd(1)->width() / 2, 5));
  } else if (target == QStringLiteral("window")) {
    QTest::mouseMove(&sun, QPoint(sun.width() - 5, 10));  // above the buttons, right edge
  } else if (target == QStringLiteral("tab control")) {
    // The bare strip of the tab control, right of the last tab.
    QTest::mouseMove(sun.SSTab(), QPoint(sun.SSTab()->width() - 3, sun.SSTab()->height() - 3));
  } else {
    QFAIL(qPrintable(QStringLiteral("no target ") + target));
  }
}

}  // namespace

class HoverTest : public QObject {
  Q_OBJECT

 private slots:
  void sequence_data();
  void sequence();
};

void HoverTest::sequence_data() {
  QTest::addColumn<QStringList>("moves");
  QTest::addColumn<QList<int>>("hover");  // HoverIndex after each move
  QTest::addRow("onto print, straight onto exit")
      << QStringList{"cmd0", "cmd1"} << QList<int>{0, 1};
  QTest::addRow("within one button") << QStringList{"cmd1", "cmd1 again"} << QList<int>{1, 1};
  QTest::addRow("button, then window surface")
      << QStringList{"cmd0", "window"} << QList<int>{0, 99};
  QTest::addRow("button, then tab control")
      << QStringList{"cmd1", "tab control"} << QList<int>{1, 99};
  QTest::addRow("surface with nothing highlighted")
      << QStringList{"window", "tab control", "cmd0", "tab control", "window"}
      << QList<int>{99, 99, 0, 99, 99};
}

void HoverTest::sequence() {
  QFETCH(QStringList, moves);
  QFETCH(QList<int>, hover);
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  // The print button only shows its back colour once it is enabled.
  sun->cmd(0)->setEnabled(true);
  const QColor normal = minasera::ui::ColorFromText(minasera::sub::NormalColor);
  const QColor hilite = minasera::ui::ColorFromText(minasera::sub::HiliteColor);
  QCOMPARE(hilite, QColor(128, 128, 128));
  // Qt drops a move to where the pointer already is, and the last row may
  // have left it on a button: start on the window's bottom margin.
  QTest::mouseMove(sun.get(), QPoint(3, sun->height() - 2));
  QCOMPARE(sun->HoverIndex, 99);
  for (qsizetype i = 0; i < moves.size(); ++i) {
    MoveTo(*sun, moves[i]);
    const QString step = QStringLiteral("after move %1 (%2)").arg(i).arg(moves[i]);
    QVERIFY2(sun->HoverIndex == hover[i],
             qPrintable(step + QStringLiteral(": HoverIndex %1").arg(sun->HoverIndex)));
    for (int b = 0; b < 2; ++b) {
      const QColor want = hover[i] == b ? hilite : normal;
      QVERIFY2(Face(sun->cmd(b)) == want,
               qPrintable(step + QStringLiteral(": cmd(%1) shows %2, want %3")
                                     .arg(b)
                                     .arg(Face(sun->cmd(b)).name(), want.name())));
    }
  }
}

MINASERA_GUI_TEST_MAIN(HoverTest)
#include "tst_hover.moc"
