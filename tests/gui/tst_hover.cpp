// Button highlighting under the pointer, driven by real pointer moves.
#include <QPushButton>
#include <QTest>

#include "mainwindow/tab_control.h"
#include "printing/printer_select.h"
#include "tests/gui/gui_fixture.h"

using minasera::guitest::OpenWindow;
using minasera::mainwindow::Sun;

namespace {

const QColor kHilite(0x80, 0x80, 0x80);  // 8421504, mid grey

// The system button face, 8000000F.
QColor ButtonFace() {
  return QApplication::palette().color(QPalette::Button);
}

// The back colour a button shows: a pixel inside its face, clear of the
// 3D edge and of the caption.
QColor Face(QPushButton* button) {
  return button->grab().toImage().pixelColor(6, button->height() / 2);
}

// The pixels of a button that do not depend on its size or caption: its
// edges at mid height and at a sixth of its width, and a column of its face
// between the caption and the left edge, top to bottom.
QList<QRgb> Look(QPushButton* button) {
  const QImage image = button->grab().toImage();
  const int w = image.width();
  const int h = image.height();
  QList<QRgb> look;
  for (int x : {0, 1, 2, w - 3, w - 2, w - 1}) {
    look << image.pixel(x, h / 2);
  }
  for (int y : {0, 1, 2, h - 3, h - 2, h - 1}) {
    look << image.pixel(w / 6, y);
  }
  for (int y = 3; y < h - 3; ++y) {
    if (image.pixel(6, y) != image.pixel(6, 3)) {
      look << qRgb(y, 0, 0);  // a face that is not flat differs from any flat one
    }
  }
  look << image.pixel(6, 3);
  return look;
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
  void disabledButtonStaysDark();
  void pressDraggedOffLetsGo();
  void bothWindowsShareOneLook();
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
  // A disabled button raises no pointer events (disabledButtonStaysDark).
  sun->cmd(0)->setEnabled(true);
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
      const QColor want = hover[i] == b ? kHilite : ButtonFace();
      QVERIFY2(Face(sun->cmd(b)) == want,
               qPrintable(step + QStringLiteral(": cmd(%1) shows %2, want %3")
                                     .arg(b)
                                     .arg(Face(sun->cmd(b)).name(), want.name())));
    }
  }
}

void HoverTest::disabledButtonStaysDark() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  QPushButton* print = sun->cmd(0);
  QVERIFY(!print->isEnabled());
  QTest::mouseMove(sun.get(), QPoint(3, sun->height() - 2));
  MoveTo(*sun, QStringLiteral("cmd1"));
  QCOMPARE(sun->HoverIndex, 1);
  // Over the disabled button the pointer is over the window's surface.
  for (const QPoint p : {QPoint(print->width() / 3, print->height() / 2), QPoint(10, 10)}) {
    QTest::mouseMove(print, p);
    QCOMPARE(sun->HoverIndex, 99);
    QCOMPARE(Face(print), ButtonFace());
    QCOMPARE(Face(sun->cmd(1)), ButtonFace());
  }
}

void HoverTest::pressDraggedOffLetsGo() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  QPushButton* exit = sun->cmd(1);
  QTest::mouseMove(sun.get(), QPoint(3, sun->height() - 2));
  MoveTo(*sun, QStringLiteral("cmd1"));
  const QImage up = exit->grab().toImage();
  QTest::mousePress(exit, Qt::LeftButton, {}, exit->rect().center());
  QVERIFY(exit->isDown());
  QVERIFY2(exit->grab().toImage() != up, "a held button looks pressed");
  // Dragged off to the left, over the print button, with the button held.
  QTest::mouseMove(exit, QPoint(-20, exit->height() / 2));
  QVERIFY(!exit->isDown());
  QVERIFY2(exit->grab().toImage() == up, "the button dragged off is drawn as before the press");
  QTest::mouseRelease(exit, Qt::LeftButton, {}, QPoint(-20, exit->height() / 2));
  QVERIFY2(sun->isVisible(), "a press released off the button is no click");
}

void HoverTest::bothWindowsShareOneLook() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  // The chooser as it shows with no printer listed.
  minasera::printing::printerselect chooser(minasera::printing::PrinterList{}, std::nullopt,
                                            sun->printService().colors, sun.get());
  chooser.show();
  QVERIFY(QTest::qWaitForWindowExposed(&chooser));
  QPushButton* main = sun->cmd(1);
  QPushButton* other = chooser.cmd[0];
  // Through each one's own window: the two windows overlap on the screen.
  const auto moveTo = [](QWidget* w, QPoint p) {
    QTest::mouseMove(w->window()->windowHandle(), w->mapTo(w->window(), p));
  };
  moveTo(sun.get(), QPoint(3, sun->height() - 2));
  moveTo(&chooser, QPoint(3, 3));
  QCOMPARE(Face(main), ButtonFace());
  QCOMPARE(Face(other), ButtonFace());
  QCOMPARE(Look(other), Look(main));
  moveTo(main, QPoint(main->width() / 3, main->height() / 2));
  moveTo(other, QPoint(other->width() / 3, other->height() / 2));
  QCOMPARE(sun->HoverIndex, 1);
  QCOMPARE(chooser.HoverIndex, 0);
  QCOMPARE(Face(main), kHilite);
  QCOMPARE(Face(other), kHilite);
  QCOMPARE(Look(other), Look(main));
  // With no printer the chooser's print button is disabled: the pointer
  // over it is over the dialog's background.
  QPushButton* print = chooser.cmd[1];
  QVERIFY(!print->isEnabled());
  moveTo(print, QPoint(print->width() / 3, print->height() / 2));
  QCOMPARE(chooser.HoverIndex, minasera::printing::printerselect::kNoHover);
  QCOMPARE(Face(print), ButtonFace());
  QCOMPARE(Face(other), ButtonFace());
}

MINASERA_GUI_TEST_MAIN(HoverTest)
#include "tst_hover.moc"
