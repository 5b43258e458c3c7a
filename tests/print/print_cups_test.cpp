// Printing on a private CUPS: the chooser, the table page and the graph as
// PDF pages read back character by character, and what the user is told
// when a queue refuses jobs, is stopped, vanishes, or no server answers.
#include <QComboBox>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <optional>
#include <thread>

#include "printing/current_printer.h"
#include "printing/print_path.h"
#include "printing/print_report.h"
#include "printing/print_table.h"
#include "printing/qt_printer_layer.h"
#include "tests/print/fake_host.h"
#include "tests/print/modal.h"
#include "tests/print/pdf_text.h"
#include "tests/print/private_cups.h"
#include "ui/fonts.h"
#include "ui/sub.h"

namespace fs = std::filesystem;
namespace sub = minasera::sub;
using namespace minasera::printing;
using namespace minasera::printing::testing;

namespace {

const std::vector<PrivateCups::Queue> kQueues = {{"Office_A"},
                                                 {"Plotter_B"},
                                                 {"Wall_C"},
                                                 {"Refuse_Q", PrivateCups::Kind::Rejecting},
                                                 {"Stopped_Q", PrivateCups::Kind::Stopped},
                                                 {"Doomed_Q"}};
const char* const kDefault = "Office_A";

QStringList Names() {
  QStringList names;
  for (const auto& q : kQueues) {
    names << QString::fromStdString(q.name);
  }
  return names;
}

// Chooses queue in the chooser once it opens and confirms.
void ChooseWhenAsked(const QString& queue, const std::function<void()>& before = {}) {
  WhenChooserOpens([queue, before](printerselect& dlg) {
    dlg.cmb->setCurrentText(queue);
    if (before) {
      before();
    }
    dlg.cmd[1]->click();
  });
}

}  // namespace

class PrintCupsTest : public QObject {
  Q_OBJECT

 public:
  explicit PrintCupsTest(PrivateCups& cups) : cups_(cups) {}

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void chooserListsTheQueues();
  void tablePrintsOneLandscapePage();
  void graphPrintsOneImage();
  void cancelPrintsNothing();
  void troubledQueue_data();
  void troubledQueue();
  void messageBoxNamesPrinterAndReason();
  void refusalAfterTheCheckIsStillCaught();
  void uninstalledPrinterGetsNoJobElsewhere();
  void printerDeletedWhileChoosing();
  void noPrintServer();

 private:
  // Deletes every queue's output, so what appears comes from this test.
  void clearOutputs();
  bool hasOutput(const std::string& queue) const;
  PrivateCups& cups_;
  std::vector<PrintNotice> notices_;
  PrintReporter previousReporter_;
};

void PrintCupsTest::initTestCase() {
  sub::HiliteColor = QStringLiteral("8421504");
  sub::NormalColor = QStringLiteral("-2147483633");
  previousReporter_ =
      SetPrintReporter([this](QWidget*, const PrintNotice& notice) { notices_.push_back(notice); });
}

void PrintCupsTest::init() {
  ForgetCurrentPrinter();
  notices_.clear();
  clearOutputs();
}

void PrintCupsTest::cleanup() {
  cups_.pointClientsHere();
}

void PrintCupsTest::clearOutputs() {
  for (const auto& q : kQueues) {
    std::error_code ignored;
    fs::remove(cups_.outputFile(q.name), ignored);
  }
}

bool PrintCupsTest::hasOutput(const std::string& queue) const {
  std::error_code ec;
  return fs::exists(cups_.outputFile(queue), ec);
}

void PrintCupsTest::chooserListsTheQueues() {
  printerselect dlg;
  QStringList listed;
  for (int i = 0; i < dlg.cmb->count(); ++i) {
    listed << dlg.cmb->itemText(i);
  }
  QStringList expected = Names();
  expected.sort(Qt::CaseInsensitive);
  QStringList sortedListed = listed;
  sortedListed.sort(Qt::CaseInsensitive);
  QCOMPARE(sortedListed, expected);
  QCOMPARE(listed, QPrinterInfo::availablePrinterNames());
  QCOMPARE(dlg.cmb->currentText(), QString::fromLatin1(kDefault));
}

void PrintCupsTest::tablePrintsOneLandscapePage() {
  const QByteArray tool = qgetenv("MINASERA_TABLE");
  QVERIFY2(!tool.isEmpty(), "MINASERA_TABLE must name the built minasera-table");
  QProcess table;
  table.start(QString::fromLocal8Bit(tool), {QStringLiteral("東京(羽田)"), QStringLiteral("2013")});
  QVERIFY(table.waitForFinished(10000));
  QCOMPARE(table.exitCode(), 0);
  const QStringList csv =
      QString::fromUtf8(table.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  QCOMPARE(csv.size(), 1 + 365);

  FakeHost host;
  ChooseWhenAsked(QStringLiteral("Plotter_B"));
  RunPrintPath(host);
  QVERIFY(sub::PrintOk);
  QCOMPARE(host.events, kPrintedEvents);
  QVERIFY(notices_.empty());
  QVERIFY2(cups_.waitForOutput("Plotter_B", 10000), "no PDF from Plotter_B");
  QVERIFY(!hasOutput("Office_A"));

  const std::vector<PdfPage> pages = ReadPdf(cups_.outputFile("Plotter_B"));
  QCOMPARE(pages.size(), std::size_t{1});
  const PdfPage& page = pages[0];
  QCOMPARE(qRound(page.width), 842);
  QCOMPARE(qRound(page.height), 595);

  // Blanks are no characters in the PDF's text, so the line is compared
  // without them; its start fixes the place.
  QString title = TitleLineOf(host.page);
  QCOMPARE(TextAt(page, PointsX(200), PointsY(100), 5), title.left(5));
  title.remove(u' ');
  QCOMPARE(LineAt(page, PointsY(100)), title);

  const QStringList months = {"January",   "February", "March",    "April",
                              "May",       "June",     "July",     "August",
                              "September", "October",  "November", "December"};
  for (int i = 0; i < 12; ++i) {
    const double x = PointsX(640 + 1320 * i);
    QCOMPARE(TextAt(page, x, PointsY(850), int(months[i].size())), months[i]);
  }
  QCOMPARE(TextAt(page, PointsX(200), PointsY(1050), 200), QString(179, u'-'));
  for (int day = 1; day <= 31; ++day) {
    const QString number = QString::number(day);
    QCOMPARE(TextAt(page, PointsX(200), PointsY(330 * day + 920), int(number.size())), number);
  }

  int times = 0;
  for (const QString& line : csv.mid(1)) {  // 2013-01-01,0650,1639
    const QStringList f = line.split(u',');
    QCOMPARE(f.size(), 3);
    const int month = f[0].mid(5, 2).toInt();
    const int day = f[0].mid(8, 2).toInt();
    const double y = PointsY(330 * day + 920);
    const QString rise = TextAt(page, PointsX(440 * (3 * month - 2) + 200), y, 4);
    const QString set = TextAt(page, PointsX(440 * (3 * month - 1) + 200), y, 4);
    QVERIFY2(rise == f[1] && set == f[2],
             qPrintable(QStringLiteral("%1: printed %2 %3, minasera-table %4 %5")
                            .arg(f[0], rise, set, f[1], f[2])));
    times += 2;
  }
  QCOMPARE(times, 730);
  // Days 2013 does not have print nothing.
  for (int c : {4, 5}) {
    QCOMPARE(TextAt(page, PointsX(440 * c + 200), PointsY(330 * 29 + 920), 1), QString());
  }
  // Title, months, rule, 31 day numbers, 730 times and nothing else.
  qsizetype expected = title.size() + 179;
  for (const QString& m : months) {
    expected += m.size();
  }
  for (int day = 1; day <= 31; ++day) {
    expected += QString::number(day).size();
  }
  expected += 730 * 4;
  QCOMPARE(qsizetype(page.chars.size()), expected);
}

void PrintCupsTest::graphPrintsOneImage() {
  FakeHost host;
  host.tab = 1;
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  ChooseWhenAsked(QStringLiteral("Wall_C"));
  RunPrintPath(host);
  QCOMPARE(host.events, kPrintedEvents);
  QVERIFY(notices_.empty());
  QVERIFY2(cups_.waitForOutput("Wall_C", 10000), "no PDF from Wall_C");

  const std::vector<PdfPage> pages = ReadPdf(cups_.outputFile("Wall_C"));
  QCOMPARE(pages.size(), std::size_t{1});
  QCOMPARE(qRound(pages[0].width), 842);
  QCOMPARE(qRound(pages[0].height), 595);
  QVERIFY(pages[0].chars.empty());

  QProcess images;
  images.start(QStringLiteral("pdfimages"),
               {QStringLiteral("-list"), QString::fromStdString(cups_.outputFile("Wall_C"))});
  QVERIFY(images.waitForFinished(10000));
  QCOMPARE(images.exitCode(), 0);
  // Two header lines, then one line per image: page num type width height ...
  const QStringList lines =
      QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 3);
  const QStringList f = lines[2].simplified().split(u' ');
  QCOMPARE(f.value(3).toInt(), host.width());
  QCOMPARE(f.value(4).toInt(), host.height());
}

void PrintCupsTest::cancelPrintsNothing() {
  FakeHost host;
  WhenChooserOpens([](printerselect& dlg) {
    dlg.cmb->setCurrentText(QStringLiteral("Plotter_B"));
    dlg.cmd[0]->click();
  });
  RunPrintPath(host);
  QVERIFY(!sub::PrintOk);
  QVERIFY(host.events.isEmpty());
  QCOMPARE(CurrentPrinterName(), QString::fromLatin1(kDefault));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (const auto& q : kQueues) {
    QVERIFY2(!hasOutput(q.name), q.name.c_str());
  }
}

void PrintCupsTest::troubledQueue_data() {
  QTest::addColumn<QString>("queue");
  QTest::addColumn<int>("tab");
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("reason");
  QTest::addColumn<int>("waiting");  // jobs the queue holds afterwards
  const int failed = int(PrintNotice::Kind::Failed);
  const int held = int(PrintNotice::Kind::Held);
  QTest::addRow("refusing, table") << "Refuse_Q" << 0 << failed << "refused for the test" << 0;
  QTest::addRow("refusing, graph") << "Refuse_Q" << 1 << failed << "refused for the test" << 0;
  QTest::addRow("stopped, table") << "Stopped_Q" << 0 << held << "paused for the test" << 1;
  QTest::addRow("stopped, graph") << "Stopped_Q" << 1 << held << "paused for the test" << 2;
}

void PrintCupsTest::troubledQueue() {
  QFETCH(QString, queue);
  QFETCH(int, tab);
  QFETCH(int, kind);
  QFETCH(QString, reason);
  QFETCH(int, waiting);
  FakeHost host;
  host.tab = tab;
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  ChooseWhenAsked(queue);
  RunPrintPath(host);
  QCOMPARE(host.events, kPrintedEvents);
  QCOMPARE(host.cursor().shape(), Qt::ArrowCursor);
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(int(notices_[0].kind), kind);
  QCOMPARE(notices_[0].printer, queue);
  QVERIFY2(notices_[0].reason.contains(reason), qPrintable(notices_[0].reason));
  const QString said = NoticeText(notices_[0]);
  QVERIFY2(said.contains(queue) && said.contains(reason), qPrintable(said));
  QCOMPARE(said.contains(QStringLiteral("held until the printer is resumed")),
           notices_[0].kind == PrintNotice::Kind::Held);
  QCOMPARE(cups_.pendingJobs(queue.toStdString()), waiting);
  QVERIFY(!hasOutput(queue.toStdString()));

  // The window goes on: the next print on a working queue comes out.
  host.events.clear();
  notices_.clear();
  ChooseWhenAsked(QStringLiteral("Office_A"));
  RunPrintPath(host);
  QCOMPARE(host.events, kPrintedEvents);
  QVERIFY(notices_.empty());
  QVERIFY2(cups_.waitForOutput("Office_A", 10000), "no PDF from Office_A");
}

void PrintCupsTest::messageBoxNamesPrinterAndReason() {
  SetPrintReporter({});  // the real message box
  QString text;
  WhenModal<QMessageBox>([&](QMessageBox& box) {
    text = box.text();
    box.accept();
  });
  FakeHost host;
  ChooseWhenAsked(QStringLiteral("Refuse_Q"));
  RunPrintPath(host);
  SetPrintReporter([this](QWidget*, const PrintNotice& n) { notices_.push_back(n); });
  QVERIFY2(text.contains(QStringLiteral("Refuse_Q")), qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("refused for the test")), qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("印刷できませんでした")), qPrintable(text));
  QCOMPARE(host.events, kPrintedEvents);
}

void PrintCupsTest::refusalAfterTheCheckIsStillCaught() {
  // The queue starts refusing between the check and the hand-over: only
  // the service's answer to the submission tells.
  QtPrinterLayer layer(QStringLiteral("Refuse_Q"));
  const PrintOutcome outcome = Printtable(layer, CorePage("東京(羽田)", 2013));
  QCOMPARE(outcome.status, PrintOutcome::Status::Failed);
  QVERIFY2(outcome.reason.contains(QStringLiteral("not accepting jobs")),
           qPrintable(outcome.reason));

  QtPrinterLayer good(QStringLiteral("Office_A"));
  QCOMPARE(Printtable(good, CorePage("東京(羽田)", 2013)).status, PrintOutcome::Status::Sent);
  QVERIFY(cups_.waitForOutput("Office_A", 10000));
}

void PrintCupsTest::uninstalledPrinterGetsNoJobElsewhere() {
  // QPrinter alone would print on the default printer here.
  QtPrinterLayer layer(QStringLiteral("No_Such_Queue"));
  const PrintOutcome outcome = Printtable(layer, CorePage("東京(羽田)", 2013));
  QCOMPARE(outcome.status, PrintOutcome::Status::Failed);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  QCOMPARE(cups_.pendingJobs(kDefault), 0);
  QVERIFY(!hasOutput(kDefault));
}

void PrintCupsTest::printerDeletedWhileChoosing() {
  SetCurrentPrinterName(QStringLiteral("Plotter_B"));
  FakeHost host;
  bool deleted = false;
  ChooseWhenAsked(QStringLiteral("Doomed_Q"), [&] {
    deleted = cups_.run({"lpadmin", "-x", "Doomed_Q"});
  });
  RunPrintPath(host);
  QVERIFY(deleted);
  QCOMPARE(host.events, kPrintedEvents);
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(notices_[0].kind, PrintNotice::Kind::Failed);
  QCOMPARE(notices_[0].printer, QStringLiteral("Doomed_Q"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (const auto& q : kQueues) {
    QVERIFY2(!hasOutput(q.name), q.name.c_str());
  }
}

void PrintCupsTest::noPrintServer() {
  PrivateCups::pointClientsAt(cups_.root() + "/nobody-listens.sock");
  FakeHost host;
  QStringList listed;
  bool printEnabled = true;
  QString closeCaption;
  WhenChooserOpens([&](printerselect& dlg) {
    for (int i = 0; i < dlg.cmb->count(); ++i) {
      listed << dlg.cmb->itemText(i);
    }
    printEnabled = dlg.cmd[1]->isEnabled();
    closeCaption = dlg.cmd[0]->text();
    dlg.cmd[0]->click();
  });
  RunPrintPath(host);
  QCOMPARE(listed, QStringList{QStringLiteral(" 利用可能なプリンターがありません")});
  QVERIFY(!printEnabled);
  QCOMPARE(closeCaption, QStringLiteral("閉じる"));
  QVERIFY(!sub::PrintOk);
  QVERIFY(host.events.isEmpty());
  QVERIFY(notices_.empty());
}

int main(int argc, char** argv) {
  if (const std::string missing =
          MissingProgram({"cupsd", "lpadmin", "lpstat", "cupsreject", "cupsdisable", "pdfimages"});
      !missing.empty()) {
    return PrerequisiteMissing(missing +
                               " is not installed (cups-daemon, cups-client, poppler-utils)");
  }
  PrivateCups cups(kQueues, kDefault);
  if (!cups.error().empty()) {
    std::fprintf(stderr, "FAIL: private CUPS: %s\n", cups.error().c_str());
    return 1;
  }
  QApplication app(argc, argv);
  minasera::ui::InstallFontSubstitutions();
  PrintCupsTest test(cups);
  return QTest::qExec(&test, argc, argv);
}

#include "print_cups_test.moc"
