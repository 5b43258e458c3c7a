#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTest>

// Rows of a Qt Test function that run in the session a user has rather than
// the test's own: which face a family name gets, for one, follows LANG, and
// fontconfig reads its environment once per process. So such a row runs in
// a child process of the test program, started with LANG (and any other
// variables the row names) set and every other locale variable removed;
// the child's result is the row's result. Nothing depends on the locales
// the machine has generated: fontconfig takes the language from the
// variable alone.
namespace minasera::testing {

// The locales our users run in, in the order rows are added.
inline const char* const kSessionLocales[] = {"C.UTF-8", "ja_JP.UTF-8"};

// Variables a row's child is started with.
using SessionEnvironment = QMap<QString, QString>;

// A fontconfig configuration that shows only the DejaVu faces, written once
// into a temporary directory that lives as long as the test program; its
// path, to be given as FONTCONFIG_FILE.
QString DejaVuOnlyFontConfig();

// A directory holding ja_JP.UTF-8 compiled by localedef from the machine's
// locale sources (package locales), to be given as LOCPATH, so that the C
// library itself speaks Japanese in a row (strerror, after setlocale) on a
// machine that has not generated the locale; empty when it cannot be made.
QString JapaneseLocaleDir();

// Runs the test program in LANG=C.UTF-8 with no other locale variable, so
// that what its checks read (the print service's words, for one) does not
// follow the session it was started from; a row's child keeps the session
// its row gave it. Call first thing in main.
void UseTheTestsLocale();

struct RowRun {
  bool here = false;    // this process is the row's child: run the row's body
  bool passed = false;  // otherwise: the child passed the row
  QString output;       // the child's output, when it did not pass
};

// Runs the current function's current row in a child with environment set.
RowRun RunRowIn(const SessionEnvironment& environment);

}  // namespace minasera::testing

// At the top of a data-driven test function: unless this process already is
// the row's child, the row runs in one with the environment given and its
// result stands for the row.
#define MINASERA_RUN_ROW_IN(environment)                                                 \
  do {                                                                                   \
    const minasera::testing::RowRun row_run_ = minasera::testing::RunRowIn(environment); \
    if (!row_run_.here) {                                                                \
      QVERIFY2(row_run_.passed, qPrintable(row_run_.output));                            \
      return;                                                                            \
    }                                                                                    \
  } while (false)
