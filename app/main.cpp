// minasera: the desktop program. It takes no command line.
#include <QApplication>

#include "mainwindow/sun.h"
#include "ui/fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  minasera::ui::InstallFontSubstitutions();
  minasera::mainwindow::Sun sun;
  sun.show();
  return QApplication::exec();
}
