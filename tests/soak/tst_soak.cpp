// Repetition without leaks or growth: the printer chooser shown and closed
// over and over, long runs of station and year choices, and tab changes.
// What the sanitizer build's LeakSanitizer checks at exit is that nothing
// of it leaks; what this program checks is that every repetition still
// does its work and leaves no widget or object behind. Resident memory is
// measured by bench_soak.
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <set>

#include "graph/annual_graph.h"
#include "mainwindow/tab_control.h"
#include "printing/printer_select.h"
#include "tests/gui/gui_fixture.h"
#include "tests/print/private_cups.h"
#include "tests/soak/soak_loops.h"
#include "ui/fonts.h"

using minasera::guitest::FilledTimeCells;
using minasera::guitest::OpenWindow;
using minasera::guitest::PictureIsBlank;
using minasera::mainwindow::Sun;
using minasera::printing::printerselect;
using minasera::printing::testing::PrivateCups;

// The sanitizer build runs the same loops shorter (see CMakeLists.txt).
#ifndef MINASERA_SOAK_CHOOSER
#define MINASERA_SOAK_CHOOSER 200
#endif
#ifndef MINASERA_SOAK_SELECTIONS
#define MINASERA_SOAK_SELECTIONS 1000
#endif
#ifndef MINASERA_SOAK_TABS
#define MINASERA_SOAK_TABS 200
#endif

namespace {

constexpr int kChooserShowings = MINASERA_SOAK_CHOOSER;
constexpr int kSelections = MINASERA_SOAK_SELECTIONS;
constexpr int kTabChanges = MINASERA_SOAK_TABS;

const QString kToday = QStringLiteral("2013/11/21");
const std::vector<PrivateCups::Queue> kQueues = {{"Zeta_Raw"}, {"alpha_pdf"}, {"Mid_Pdf"}};
const std::string kDefaultQueue = "Mid_Pdf";
// No daemon ever listens here: a machine without a print server.
const std::string kNoServer = "/nonexistent/minasera-soak/cups.sock";

// Time cells a year of the list (2012-2023) fills: a sunrise and a sunset
// on each of its 365 or 366 days.
int CellsOfYear(const QString& yearText) {
  return yearText.toInt() % 4 == 0 ? 2 * 366 : 2 * 365;
}

int ObjectsUnder(const QObject& root) {
  return static_cast<int>(root.findChildren<QObject*>().size());
}

int LiveChoosers() {
  int n = 0;
  for (QWidget* w : QApplication::allWidgets()) {
    n += qobject_cast<printerselect*>(w) != nullptr ? 1 : 0;
  }
  return n;
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 public:
  explicit SoakTest(const PrivateCups* cups) : cups_(cups) {}

 private slots:
  void chooserShownAndClosed_data();
  void chooserShownAndClosed();
  void selections();
  void tabChanges();

 private:
  const PrivateCups* cups_;
};

void SoakTest::chooserShownAndClosed_data() {
  QTest::addColumn<bool>("printers");
  QTest::addRow("three printers") << true;
  QTest::addRow("no print server") << false;
}

void SoakTest::chooserShownAndClosed() {
  QFETCH(bool, printers);
  if (printers && cups_ == nullptr) {
    QSKIP("no private CUPS: cupsd, lpadmin or lpstat is not installed");
  }
  PrivateCups::pointClientsAt(printers ? cups_->socket() : kNoServer);
  auto sun = OpenWindow(kToday);
  const int topLevels = static_cast<int>(QApplication::topLevelWidgets().size());

  int listedAsExpected = 0;
  QString firstOdd;
  const int closed = minasera::soak::ShowAndCloseChooser(
      sun.get(), sun->printService().colors, kChooserShowings, [&](printerselect& dialog) {
        const bool ok = printers ? dialog.cmb->count() == 3 && dialog.cmd[1]->isEnabled()
                                 : dialog.cmb->count() == 1 && !dialog.cmd[1]->isEnabled() &&
                                       dialog.cmd[0]->text() == QStringLiteral("閉じる");
        listedAsExpected += ok ? 1 : 0;
        if (!ok && firstOdd.isEmpty()) {
          firstOdd = QStringLiteral("%1 entries, first %2")
                         .arg(dialog.cmb->count())
                         .arg(dialog.cmb->itemText(0));
        }
      });
  QCOMPARE(closed, kChooserShowings);
  QVERIFY2(listedAsExpected == kChooserShowings, qPrintable(firstOdd));
  // Deferred deletions of anything the dialogs handed to the event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCOMPARE(LiveChoosers(), 0);
  QCOMPARE(static_cast<int>(QApplication::topLevelWidgets().size()), topLevels);
}

void SoakTest::selections() {
  auto sun = OpenWindow(kToday);
  std::set<QString> stationsSeen;
  int separators = 0;
  int years = 0;
  QString firstWrong;
  const auto check = [&](const minasera::soak::Selection& s) {
    const bool separator = sun->cmb(0)->currentText() == QStringLiteral("---");
    const int want = separator ? 0 : CellsOfYear(sun->cmb(1)->currentText());
    const int filled = FilledTimeCells(*sun);
    const bool blank = PictureIsBlank(*sun);
    if ((filled != want || blank != separator) && firstWrong.isEmpty()) {
      firstWrong = QStringLiteral("after %1 in list %2: %3 cells (want %4), graph %5")
                       .arg(s.text)
                       .arg(s.list)
                       .arg(filled)
                       .arg(want)
                       .arg(blank ? QStringLiteral("blank") : QStringLiteral("drawn"));
    }
    if (s.list == 0) {
      stationsSeen.insert(s.text);
      separators += separator ? 1 : 0;
    } else {
      ++years;
    }
  };
  // One pass of the station list first: from then on every kind of step
  // has run and whatever the window keeps for good is there.
  constexpr int kFirstRound = 252;
  static_assert(kSelections > kFirstRound, "the first round is part of the run");
  minasera::soak::CycleSelections(*sun, 0, kFirstRound, check);
  const int objects = ObjectsUnder(*sun);
  const int topLevels = static_cast<int>(QApplication::topLevelWidgets().size());
  minasera::soak::CycleSelections(*sun, kFirstRound, kSelections - kFirstRound, check);

  QVERIFY2(firstWrong.isEmpty(), qPrintable(firstWrong));
  // 186 stations and the separator, each separator met at least once a pass.
  QCOMPARE(static_cast<int>(stationsSeen.size()), 187);
  QVERIFY(separators >= 2);
  QCOMPARE(years, kSelections / 4);
  QCOMPARE(ObjectsUnder(*sun), objects);
  QCOMPARE(static_cast<int>(QApplication::topLevelWidgets().size()), topLevels);
}

void SoakTest::tabChanges() {
  auto sun = OpenWindow(kToday);
  minasera::guitest::Choose(*sun, 0, QStringLiteral("東京(羽田)"));
  const int objects = ObjectsUnder(*sun);
  int expected = 1;
  QString firstWrong;
  minasera::soak::ChangeTabs(*sun, kTabChanges, [&](int tab) {
    bool ok = tab == expected;
    for (int i = 0; i < 12; ++i) {
      ok = ok && sun->Frame1(i)->isHidden() == (tab == 1);
    }
    // Each change to the graph tab draws the graph afresh.
    ok = ok && sun->TableFresh == (tab == 0) && !PictureIsBlank(*sun);
    if (!ok && firstWrong.isEmpty()) {
      firstWrong = QStringLiteral("change %1 to tab %2").arg(expected).arg(tab);
    }
    expected = 1 - expected;
  });
  QVERIFY2(firstWrong.isEmpty(), qPrintable(firstWrong));
  QCOMPARE(sun->SSTab()->Tab(), kTabChanges % 2);
  QCOMPARE(ObjectsUnder(*sun), objects);
}

int main(int argc, char** argv) {
  using namespace minasera::printing::testing;
  // The daemon and the environment it sets come before QApplication.
  std::unique_ptr<PrivateCups> cups;
  if (const std::string missing = MissingProgram({"cupsd", "lpadmin", "lpstat"}); missing.empty()) {
    cups = std::make_unique<PrivateCups>(kQueues, kDefaultQueue);
    if (!cups->error().empty()) {
      std::fprintf(stderr, "FAIL: private CUPS: %s\n", cups->error().c_str());
      return 1;
    }
  } else if (minasera::guitest::InCi()) {
    std::fprintf(stderr, "FAIL: %s is not installed (cups-daemon, cups-client)\n", missing.c_str());
    return 1;
  }
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  minasera::ui::InstallFontSubstitutions();
  SoakTest test(cups.get());
  return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"
