#pragma once

#include <QApplication>
#include <QLocale>
#include <QString>
#include <QTest>
#include <memory>

#include "mainwindow/sun.h"
#include "ui/fonts.h"

namespace minasera::guitest {

// Every read of the clock gives dateText from now on.
void SetDate(const QString& dateText);

// A main window started under dateText, shown and activated once; with
// activate false it is neither shown nor activated.
std::unique_ptr<mainwindow::Sun> OpenWindow(const QString& dateText, bool activate = true);

// Chooses an entry of cmb(list) the way a user does: a click opens the
// list, the entry's row is made current and Return chooses it.
void ClickEntry(mainwindow::Sun& sun, int list, const QString& text);

// Chooses an entry of cmb(list) through its activated signal, for the
// flows where how the entry is chosen does not matter.
void Choose(mainwindow::Sun& sun, int list, const QString& text);

// Clicks the tab strip of SSTab on tab.
void ClickTab(mainwindow::Sun& sun, int tab);

// Number of time cells (rows 1-31, columns 1-35) that hold a text.
int FilledTimeCells(const mainwindow::Sun& sun);

// Whether the backing image of Picture1 holds nothing but its background.
bool PictureIsBlank(const mainwindow::Sun& sun);

// True when run by CI (env CI=true), where a missing prerequisite fails.
bool InCi();

}  // namespace minasera::guitest

// main() of a GUI test: application, the font mapping of the program, the
// C locale, then the test object.
#define MINASERA_GUI_TEST_MAIN(TestObject)    \
  int main(int argc, char** argv) {           \
    QApplication app(argc, argv);             \
    QLocale::setDefault(QLocale::c());        \
    minasera::ui::InstallFontSubstitutions(); \
    TestObject test;                          \
    return QTest::qExec(&test, argc, argv);   \
  }
