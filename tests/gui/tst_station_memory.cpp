// The station chosen last, kept between runs in the user's settings and
// chosen again on the first activation; and a start station given to the
// window, which wins. The settings live in a temporary directory, never
// the user's own.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/station_memory.h"
#include "tests/gui/gui_fixture.h"

using minasera::guitest::FilledTimeCells;
using minasera::mainwindow::StationMemory;
using minasera::mainwindow::Sun;

namespace {

QTemporaryDir& ConfigHome() {
  static QTemporaryDir dir;
  return dir;
}

// Where the window's settings are: $XDG_CONFIG_HOME/minasera/minasera.conf.
QString SettingsFile() {
  return ConfigHome().filePath(QStringLiteral("minasera/minasera.conf"));
}

void WriteSettings(const QByteArray& bytes) {
  QDir(ConfigHome().path()).mkpath(QStringLiteral("minasera"));
  QFile f(SettingsFile());
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

// The value kept, read back as another program would read the file.
QVariant KeptStation() {
  return QSettings(SettingsFile(), QSettings::IniFormat).value(QStringLiteral("station"));
}

struct Window {
  StationMemory memory;
  std::unique_ptr<Sun> sun;
};

// A window with the memory, started under 2013/11/21 and shown once: its
// first activation.
std::unique_ptr<Window> OpenWithMemory(const QString& startStation = {}) {
  auto w = std::make_unique<Window>();
  w->sun = minasera::guitest::OpenWindow(QStringLiteral("2013/11/21"), false);
  w->sun->SetStationMemory(&w->memory);
  w->sun->SetStartStation(startStation);
  w->sun->show();
  if (!QTest::qWaitForWindowExposed(w->sun.get())) {
    qFatal("the main window was not exposed");
  }
  return w;
}

}  // namespace

class StationMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void rememberedStationIsChosenAtStart();
  void choicesAreKeptSeparatorsAreNot();
  void startStationWinsOverTheRememberedOne();
  void chosenOnlyOnTheFirstActivation();
  void nothingChosenFor_data();
  void nothingChosenFor();
};

void StationMemoryTest::initTestCase() {
  QVERIFY(ConfigHome().isValid());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigHome().path()));
}

void StationMemoryTest::init() {
  QDir(ConfigHome().filePath(QStringLiteral("minasera"))).removeRecursively();
}

void StationMemoryTest::rememberedStationIsChosenAtStart() {
  WriteSettings("[General]\nstation=旭川\n");
  auto w = OpenWithMemory();
  Sun& sun = *w->sun;
  QCOMPARE(sun.cmb(0)->currentText(), QStringLiteral("旭川"));
  QCOMPARE(FilledTimeCells(sun), 730);
  QCOMPARE(sun.lbl(0)->text(), QStringLiteral("RJEC"));
  QVERIFY(sun.cmd(0)->isEnabled());
  // The year list still starts from the clock.
  QCOMPARE(sun.cmb(1)->currentText(), QStringLiteral("2013"));
}

void StationMemoryTest::choicesAreKeptSeparatorsAreNot() {
  auto w = OpenWithMemory();
  Sun& sun = *w->sun;
  QCOMPARE(sun.cmb(0)->currentIndex(), -1);
  QVERIFY(!KeptStation().isValid());
  minasera::guitest::ClickEntry(sun, 0, QStringLiteral("東京(羽田)"));
  QCOMPARE(KeptStation().toString(), QStringLiteral("東京(羽田)"));
  minasera::guitest::ClickEntry(sun, 0, QStringLiteral("---"));
  QCOMPARE(KeptStation().toString(), QStringLiteral("東京(羽田)"));
  minasera::guitest::ClickEntry(sun, 1, QStringLiteral("2015"));
  minasera::guitest::ClickEntry(sun, 0, QStringLiteral("明石川崎(H)"));
  QCOMPARE(KeptStation().toString(), QStringLiteral("明石川崎(H)"));
  // The station is all that is kept: no year.
  QCOMPARE(QSettings(SettingsFile(), QSettings::IniFormat).allKeys(),
           QStringList{QStringLiteral("station")});

  // The next run opens on it.
  w.reset();
  auto next = OpenWithMemory();
  QCOMPARE(next->sun->cmb(0)->currentText(), QStringLiteral("明石川崎(H)"));
  QCOMPARE(next->sun->cmb(1)->currentText(), QStringLiteral("2013"));
}

void StationMemoryTest::startStationWinsOverTheRememberedOne() {
  WriteSettings("[General]\nstation=旭川\n");
  auto w = OpenWithMemory(QStringLiteral("東京(羽田)"));
  QCOMPARE(w->sun->cmb(0)->currentText(), QStringLiteral("東京(羽田)"));
  QCOMPARE(w->sun->lbl(0)->text(), QStringLiteral("RJTT"));
  QCOMPARE(FilledTimeCells(*w->sun), 730);
  // Chosen at start, so kept like a user's choice.
  QCOMPARE(KeptStation().toString(), QStringLiteral("東京(羽田)"));
}

void StationMemoryTest::chosenOnlyOnTheFirstActivation() {
  WriteSettings("[General]\nstation=旭川\n");
  StationMemory memory;
  auto sun = minasera::guitest::OpenWindow(QStringLiteral("2013/11/21"), false);
  sun->SetStationMemory(&memory);
  QCOMPARE(sun->cmb(0)->currentIndex(), -1);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(sun.get(), &activate);
  QCOMPARE(sun->cmb(0)->currentText(), QStringLiteral("旭川"));
  QCOMPARE(FilledTimeCells(*sun), 730);
  // A later activation leaves the user's own choice alone.
  minasera::guitest::Choose(*sun, 0, QStringLiteral("函館"));
  WriteSettings("[General]\nstation=旭川\n");
  QApplication::sendEvent(sun.get(), &activate);
  QCOMPARE(sun->cmb(0)->currentText(), QStringLiteral("函館"));
}

void StationMemoryTest::nothingChosenFor_data() {
  QTest::addColumn<QByteArray>("settings");
  QTest::addColumn<QString>("startStation");
  QTest::addRow("no settings file") << QByteArray() << "";
  QTest::addRow("a name no longer in the list") << QByteArray("[General]\nstation=どこか\n") << "";
  QTest::addRow("the separator") << QByteArray("[General]\nstation=---\n") << "";
  QTest::addRow("an empty value") << QByteArray("[General]\nstation=\n") << "";
  QTest::addRow("an indicator, not a list text") << QByteArray("[General]\nstation=RJTT\n") << "";
  QTest::addRow("a list of texts") << QByteArray("[General]\nstation=旭川, 函館\n") << "";
  QTest::addRow("a number") << QByteArray(
                                   "[General]\nstation=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n")
                            << "";
  QTest::addRow("binary garbage") << QByteArray("\xff\xfe\x00[\x01station=\xc3(\n\x00\x00", 14)
                                  << "";
  QTest::addRow("a cut-off section")
      << QByteArray("[General\nstation=旭川\n[\xe6\x97\n=\n=\n") << "";
  QTest::addRow("a start station not in the list") << QByteArray() << "どこか";
  QTest::addRow("a separator to start with") << QByteArray() << "---";
  // A directory named like the file: it can be neither read nor written.
  QTest::addRow("a directory in the file's place") << QByteArray("/") << "";
}

void StationMemoryTest::nothingChosenFor() {
  QFETCH(QByteArray, settings);
  QFETCH(QString, startStation);
  if (settings == "/") {
    QVERIFY(QDir().mkpath(SettingsFile()));
  } else if (!settings.isEmpty()) {
    WriteSettings(settings);
  }
  auto w = OpenWithMemory(startStation);
  Sun& sun = *w->sun;
  QCOMPARE(sun.cmb(0)->currentIndex(), -1);
  QCOMPARE(FilledTimeCells(sun), 0);
  QVERIFY(!sun.cmd(0)->isEnabled());
  QVERIFY(sun.lbl(0)->text().isEmpty());
  // The window works on, and keeps the next choice where it can.
  minasera::guitest::ClickEntry(sun, 0, QStringLiteral("旭川"));
  QCOMPARE(FilledTimeCells(sun), 730);
  QCOMPARE(StationMemory().Load(), settings == "/" ? QString() : QStringLiteral("旭川"));
}

MINASERA_GUI_TEST_MAIN(StationMemoryTest)
#include "tst_station_memory.moc"
