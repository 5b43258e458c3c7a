// Renders the main window with 東京(羽田) chosen, once per tab, to
// OUTDIR/table.png and OUTDIR/graph.png (offscreen grab of the window).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "mainwindow/sun.h"
#include "mainwindow/tab_control.h"
#include "ui/fonts.h"

// Returns 2 for a wrong argument count, 1 when the window or a picture fails, 0 once both are
// saved. QApplication comes first because it removes Qt's own options from argc and argv.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_screens OUTDIR\n");
    return 2;
  }
  minasera::ui::InstallFontSubstitutions();
  minasera::mainwindow::Sun sun;
  sun.show();
  if (!QTest::qWaitForWindowExposed(&sun)) {
    std::fprintf(stderr, "render_screens: the window was not shown\n");
    return 1;
  }
  sun.activate();
  QComboBox* station = sun.cmb(0);
  station->setCurrentText(QStringLiteral("東京(羽田)"));
  // Setting the text emits no activated signal, so the choice is announced by hand.
  emit station->activated(station->currentIndex());
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QApplication::processEvents();
  // OUTDIR must exist already: save() creates no folder and returns false.
  if (!sun.grab().save(out.filePath(QStringLiteral("table.png")))) {
    return 1;
  }
  sun.SSTab()->SetTab(1);
  QApplication::processEvents();
  if (!sun.grab().save(out.filePath(QStringLiteral("graph.png")))) {
    return 1;
  }
  return 0;
}
