// Printing on a private CUPS: the chooser, the table page and the graph as
// PDF pages read back character by character, and what the user is told
// when a queue refuses jobs, is stopped, vanishes, or the server is gone,
// dies in the middle of a job or stops answering.
#include <qpa/qwindowsysteminterface.h>

#include <QBuffer>
#include <QComboBox>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "printing/cups/connection.h"
#include "printing/cups/job.h"
#include "printing/cups/printer_list.h"
#include "printing/page/pdf_printer_layer.h"
#include "printing/page/print_table.h"
#include "printing/print_path.h"
#include "printing/print_report.h"
#include "printing/print_words.h"
#include "stations/catalogue.h"
#include "tests/print/fake_host.h"
#include "tests/print/modal.h"
#include "tests/print/pdf_text.h"
#include "tests/print/private_cups.h"
#include "tests/support/session_rows.h"
#include "ui/fonts.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using namespace minasera::printing;
using namespace minasera::printing::testing;

namespace {

const std::vector<PrivateCups::Queue> kQueues = {{"Office_A"},
                                                 {"Plotter_B"},
                                                 {"Wall_C"},
                                                 {"Refuse_Q", PrivateCups::Kind::Rejecting},
                                                 {"Stopped_Q", PrivateCups::Kind::Stopped},
                                                 {"Doomed_Q"},
                                                 {"Hold_Q", PrivateCups::Kind::Holding},
                                                 {"Broken_Q", PrivateCups::Kind::BrokenOutput},
                                                 {"Slow_Q", PrivateCups::Kind::Slow},
                                                 {"Margin_Q", PrivateCups::Kind::Margins}};
const char* const kDefault = "Office_A";

QStringList Names() {
  QStringList names;
  for (const auto& q : kQueues) {
    names << QString::fromStdString(q.name);
  }
  return names;
}

// Chooses queue in the chooser once it opens and confirms.
void ChooseWhenAsked(QObject& scope, const QString& queue,
                     const std::function<void()>& before = {}) {
  WhenChooserOpens(scope, [queue, before](printerselect& dlg) {
    dlg.cmb->setCurrentText(queue);
    if (before) {
      before();
    }
    dlg.cmd[1]->click();
  });
}

// A bound short enough for a test, long enough for a loaded machine's
// working server.
constexpr std::chrono::milliseconds kTestBound = 1500ms;

// What a failure notice must never give as its reason.
bool ReadsAsSuccess(const QString& text) {
  return text.contains(QStringLiteral("success"), Qt::CaseInsensitive);
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// What a wait took against what it may take, for a failure's message.
QString TookAgainst(double waited, double most) {
  return QStringLiteral("took %1 s, the bound allows %2 s").arg(waited).arg(most);
}

// The printers as a print lists them for its chooser.
PrinterList Listed() {
  CupsConnection connection(DeadlineIn(kPrintServiceBound));
  return ListPrinters(connection);
}

// A job hook that runs act with the job's id once the job is created, before
// its document is sent.
JobHook AtCreation(std::function<void(int jobId)> act) {
  return [act = std::move(act)](JobStep step, const JobLook& look) {
    if (step == JobStep::Created) {
      act(look.jobId);
    }
  };
}

// A layer that writes what no print queue takes: a text where a PDF belongs.
class NoPdfLayer : public PrinterLayer {
 public:
  explicit NoPdfLayer(QIODevice* page) : page_(page) {}
  void Print(const QString&) override {}
  PrintOutcome EndDoc() override {
    page_->write("this is no page\n");
    return {};
  }
  PrintOutcome PrintImage(const QImage&) override { return EndDoc(); }

 private:
  QIODevice* page_;
};

// The station whose title line is the widest in half-width cells (a
// character beyond Latin counts two), with the longest of the heights.
TablePage WidestTitlePage(int year) {
  TablePage widest;
  int widestCells = 0;
  for (const auto& s : minasera::stations::StationCatalogue()) {
    TablePage page = CorePage(s.Name, year);
    int cells = 0;
    for (const QChar ch : TitleLineOf(page)) {
      cells += ch.unicode() < 0x2000 ? 1 : 2;
    }
    if (cells > widestCells) {
      widestCells = cells;
      widest = std::move(page);
    }
  }
  return widest;
}

// A connection that keeps count of how many of its kind are open.
class CountedConnection : public CupsConnection {
 public:
  CountedConnection(PrintDeadline deadline, int& open) : CupsConnection(deadline), open_(open) {
    ++open_;
  }
  ~CountedConnection() override { --open_; }
  CountedConnection(const CountedConnection&) = delete;
  CountedConnection& operator=(const CountedConnection&) = delete;

 private:
  int& open_;
};

// A clock that keeps each reading it gives, so a test sees when a print
// took its deadlines.
std::function<PrintDeadline()> KeptClock(std::vector<Clock::time_point>& readings) {
  return [&readings] {
    readings.push_back(Clock::now());
    return readings.back();
  };
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint ? 1 : 0;
    return false;
  }
};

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
  void leapYearTimesStandApart_data();
  void leapYearTimesStandApart();
  void noLegibleFacePrintsNothing_data();
  void noLegibleFacePrintsNothing();
  void graphPrintsOneImage();
  void cancelPrintsNothing();
  void troubledQueue_data();
  void troubledQueue();
  void jobStateAfterTheHandOver_data();
  void jobStateAfterTheHandOver();
  void slowPrinterIsNotWaitedFor_data();
  void slowPrinterIsNotWaitedFor();
  void messageBoxNamesPrinterAndReason();
  void refusalAfterTheCheckIsStillCaught();
  void documentRefusedLeavesNoJob();
  void uninstalledPrinterGetsNoJobElsewhere();
  void printerDeletedWhileChoosing();
  void noPrintServer();
  void serverGoesAwayDuringTheJob_data();
  void serverGoesAwayDuringTheJob();
  void serverFrozenBeforeTheChooser();
  void serverGoesAwayAfterTheChooserListed_data();
  void serverGoesAwayAfterTheChooserListed();
  void serverFrozenAfterTheCheck();
  void jobWaitsWithinTheBoundOfThePrint();
  void defaultBoundIsAboutTenSeconds();
  void printedJobIsNotCalledUnprinted_data();
  void printedJobIsNotCalledUnprinted();
  void jobLeftUnansweredIsCancelledOnANewConnection();
  void chooserHoldsNoConnectionOpen();
  void boundStartsWhenTheChooserCloses();
  void printerMarginsMoveThePage();
  void clickDuringAWaitWaitsForThePrint();
  void completedJobIsFollowedToCompleted();
  void stoppedQueueIsToldWithNoTimeToFollow();

 private:
  // Deletes every queue's output, so what appears comes from this test.
  void clearOutputs();
  bool hasOutput(const std::string& queue) const;
  // The one notice of a print on printer that failed for trouble, in words
  // with told as the reason and none that read as success, after a wait of
  // waited seconds within the test bound.
  void toldFailure(const QString& printer, PrintTrouble trouble, const QString& told,
                   double waited) const;
  // The service of a print with the test's bound, else as service_.
  PrintService Bounded(std::chrono::milliseconds bound) const;
  PrivateCups& cups_;
  std::vector<PrintNotice> notices_;
  // The window's service, but for the notices: kept in notices_.
  PrintService service_;
};

void PrintCupsTest::initTestCase() {
  service_.colors = {QStringLiteral("8421504"), QStringLiteral("-2147483633")};
  service_.report = [this](QWidget*, const PrintNotice& notice) {
    qInfo("%s", qPrintable(NoticeText(notice)));
    notices_.push_back(notice);
  };
}

void PrintCupsTest::init() {
  notices_.clear();
  clearOutputs();
}

void PrintCupsTest::cleanup() {
  cups_.resume();
  cups_.pointClientsHere();
  // Jobs that would otherwise wait for ever, or print into a later test.
  for (const char* queue : {"Hold_Q", "Broken_Q", "Slow_Q"}) {
    cups_.run({"cancel", "-a", queue});
  }
}

PrintService PrintCupsTest::Bounded(std::chrono::milliseconds bound) const {
  PrintService service = service_;
  service.bound = bound;
  return service;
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

void PrintCupsTest::toldFailure(const QString& printer, PrintTrouble trouble, const QString& told,
                                double waited) const {
  // The time first: a wait the bound did not end fails here, naming it.
  QVERIFY2(waited < Seconds(kTestBound) + 2,
           qPrintable(TookAgainst(waited, Seconds(kTestBound) + 2)));
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(notices_[0].kind, PrintNotice::Kind::Failed);
  QCOMPARE(notices_[0].printer, printer);
  QCOMPARE(notices_[0].trouble, trouble);
  const QString said = NoticeText(notices_[0]);
  QVERIFY2(said.contains(QStringLiteral("理由: ") + told), qPrintable(said));
  QVERIFY2(!ReadsAsSuccess(said), qPrintable(said));
}

void PrintCupsTest::chooserListsTheQueues() {
  printerselect dlg(Listed(), std::nullopt, service_.colors);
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
  ChooseWhenAsked(host, QStringLiteral("Plotter_B"));
  RunPrintPath(host, service_);
  QCOMPARE(host.lastPrinter, std::optional(QStringLiteral("Plotter_B")));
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
  QString title = QStringLiteral(
      "2013年  ミナセラ    【RJTT  東京(羽田)】     35 33 12 N   139 46 52 E    ELV=21    "
      "EH=MSL+15    ⊿H=-6");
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

void PrintCupsTest::leapYearTimesStandApart_data() {
  QTest::addColumn<QString>("lang");
  for (const char* lang : minasera::testing::kSessionLocales) {
    QTest::addRow("%s", lang) << QString::fromLatin1(lang);
  }
}

void PrintCupsTest::leapYearTimesStandApart() {
  QFETCH(QString, lang);
  MINASERA_RUN_ROW_IN((minasera::testing::SessionEnvironment{{QStringLiteral("LANG"), lang}}));
  // The widest title line, in a year with a 29 February.
  FakeHost host;
  host.page = WidestTitlePage(2024);
  ChooseWhenAsked(host, QStringLiteral("Office_A"));
  RunPrintPath(host, service_);
  QVERIFY(notices_.empty());
  QVERIFY2(cups_.waitForOutput("Office_A", 10000), "no PDF from Office_A");
  const std::vector<PdfPage> pages = ReadPdf(cups_.outputFile("Office_A"));
  QCOMPARE(pages.size(), std::size_t{1});
  const PdfPage& page = pages[0];

  int times = 0;
  for (int r = 1; r < host.page.rows; ++r) {
    const double y = PointsY(330 * r + 920);
    for (int c = 0; c < host.page.cols; ++c) {
      const QString cell = host.page.text(r, c);
      if (cell.isEmpty()) {
        continue;
      }
      const double x = PointsX(440 * c + 200);
      QCOMPARE(TextAt(page, x, y, int(cell.size())), cell);
      if (c == 0) {
        continue;
      }
      // The cell's own characters: those that start within its pitch.
      double end = 0;
      for (const PdfChar& ch : page.chars) {
        if (std::abs(ch.y - y) < 0.3 && ch.x > x - 0.3 && ch.x < x + 22 - 0.3) {
          end = std::max(end, ch.x + ch.width);
        }
      }
      const double next = PointsX(440 * (c + 1) + 200);
      QVERIFY2(end <= next - 2,
               qPrintable(QStringLiteral("row %1 column %2 (%3) ends at %4 pt, the next cell "
                                         "starts at %5 pt")
                              .arg(r)
                              .arg(c)
                              .arg(cell)
                              .arg(end)
                              .arg(next)));
      ++times;
    }
  }
  QCOMPARE(times, 2 * 366);

  // Title line and rule stay inside the printable area (10 pt margins).
  for (const double y : {PointsY(100), PointsY(1050)}) {
    double right = 0;
    for (const PdfChar& ch : page.chars) {
      if (std::abs(ch.y - y) < 0.3) {
        right = std::max(right, ch.x + ch.width);
      }
    }
    QVERIFY2(right > 400 && right <= page.width - 10,
             qPrintable(QStringLiteral("%1: line at %2 pt ends at %3 pt")
                            .arg(host.page.station)
                            .arg(y)
                            .arg(right)));
  }
}

void PrintCupsTest::noLegibleFacePrintsNothing_data() {
  QTest::addColumn<QString>("lang");
  for (const char* lang : minasera::testing::kSessionLocales) {
    QTest::addRow("%s, DejaVu only", lang) << QString::fromLatin1(lang);
  }
}

void PrintCupsTest::noLegibleFacePrintsNothing() {
  QFETCH(QString, lang);
  MINASERA_RUN_ROW_IN((minasera::testing::SessionEnvironment{
      {QStringLiteral("LANG"), lang},
      {QStringLiteral("FONTCONFIG_FILE"), minasera::testing::DejaVuOnlyFontConfig()}}));
  FakeHost host;
  ChooseWhenAsked(host, QStringLiteral("Office_A"));
  RunPrintPath(host, service_);
  QCOMPARE(host.events, kPrintedEvents);
  QCOMPARE(notices_.size(), std::size_t{1});
  const PrintNotice& notice = notices_.front();
  QCOMPARE(notice.kind, PrintNotice::Kind::Failed);
  QCOMPARE(notice.printer, QStringLiteral("Office_A"));
  const QString text = NoticeText(notice);
  QVERIFY2(text.contains(QStringLiteral("IPAGothic")) &&
               text.contains(QStringLiteral("fonts-ipafont-gothic")),
           qPrintable(text));
  QTest::qWait(300);
  QCOMPARE(cups_.pendingJobs("Office_A"), 0);
  QVERIFY(!hasOutput("Office_A"));
}

void PrintCupsTest::graphPrintsOneImage() {
  FakeHost host;
  host.tab = 1;
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  ChooseWhenAsked(host, QStringLiteral("Wall_C"));
  RunPrintPath(host, service_);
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
  WhenChooserOpens(host, [](printerselect& dlg) {
    dlg.cmb->setCurrentText(QStringLiteral("Plotter_B"));
    dlg.cmd[0]->click();
  });
  RunPrintPath(host, service_);
  QVERIFY(host.events.isEmpty());
  QCOMPARE(host.lastPrinter, std::nullopt);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (const auto& q : kQueues) {
    QVERIFY2(!hasOutput(q.name), q.name.c_str());
  }
  // The next print offers the system's default again, not the entry left
  // in the cancelled list.
  QString offered;
  WhenChooserOpens(host, [&](printerselect& dlg) {
    offered = dlg.cmb->currentText();
    dlg.cmd[0]->click();
  });
  RunPrintPath(host, service_);
  QCOMPARE(offered, QString::fromLatin1(kDefault));
}

void PrintCupsTest::troubledQueue_data() {
  QTest::addColumn<QString>("queue");
  QTest::addColumn<int>("tab");
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("reason");
  QTest::addColumn<int>("waiting");  // jobs the queue holds afterwards
  QTest::addColumn<int>("trouble");
  QTest::addColumn<QString>("told");  // the user's words for it
  const int failed = int(PrintNotice::Kind::Failed);
  const int held = int(PrintNotice::Kind::Held);
  const int refusing = int(PrintTrouble::NotAccepting);
  const int stopped = int(PrintTrouble::QueueStopped);
  const QString refusal = QStringLiteral("このプリンターは印刷を受け付けていません");
  const QString halt = QStringLiteral("このプリンターは停止しています");
  QTest::addRow("refusing, table")
      << "Refuse_Q" << 0 << failed << "refused for the test" << 0 << refusing << refusal;
  QTest::addRow("refusing, graph")
      << "Refuse_Q" << 1 << failed << "refused for the test" << 0 << refusing << refusal;
  QTest::addRow("stopped, table") << "Stopped_Q" << 0 << held << "paused for the test" << 1
                                  << stopped << halt;
  QTest::addRow("stopped, graph") << "Stopped_Q" << 1 << held << "paused for the test" << 2
                                  << stopped << halt;
}

void PrintCupsTest::troubledQueue() {
  QFETCH(QString, queue);
  QFETCH(int, tab);
  QFETCH(int, kind);
  QFETCH(QString, reason);
  QFETCH(int, waiting);
  QFETCH(int, trouble);
  QFETCH(QString, told);
  FakeHost host;
  host.tab = tab;
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  ChooseWhenAsked(host, queue);
  RunPrintPath(host, service_);
  QCOMPARE(host.events, kPrintedEvents);
  QCOMPARE(host.cursor().shape(), Qt::ArrowCursor);
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(int(notices_[0].kind), kind);
  QCOMPARE(notices_[0].printer, queue);
  QVERIFY2(notices_[0].reason.contains(reason), qPrintable(notices_[0].reason));
  QCOMPARE(int(notices_[0].trouble), trouble);
  const QString said = NoticeText(notices_[0]);
  QVERIFY2(said.contains(queue) && said.contains(reason), qPrintable(said));
  // The user's sentence, and the service's words on the line below it.
  QVERIFY2(said.contains(QStringLiteral("理由: ") + told), qPrintable(said));
  QVERIFY2(said.section(u'\n', -1) == notices_[0].reason, qPrintable(said));
  QCOMPARE(said.contains(QStringLiteral("held until the printer is resumed")),
           notices_[0].kind == PrintNotice::Kind::Held);
  QCOMPARE(cups_.pendingJobs(queue.toStdString()), waiting);
  QVERIFY(!hasOutput(queue.toStdString()));

  // The window goes on: the next print on a working queue comes out.
  host.events.clear();
  notices_.clear();
  ChooseWhenAsked(host, QStringLiteral("Office_A"));
  RunPrintPath(host, service_);
  QCOMPARE(host.events, kPrintedEvents);
  QVERIFY(notices_.empty());
  QVERIFY2(cups_.waitForOutput("Office_A", 10000), "no PDF from Office_A");
}

void PrintCupsTest::jobStateAfterTheHandOver_data() {
  QTest::addColumn<QString>("queue");
  QTest::addColumn<int>("kind");  // of the one notice; -1 for none
  QTest::addColumn<int>("trouble");
  QTest::addColumn<QString>("told");    // the user's sentence
  QTest::addColumn<QString>("reason");  // in the service's words
  QTest::addColumn<QString>("untrue");  // what the notice must not claim
  QTest::addColumn<int>("waiting");     // jobs the queue holds afterwards
  QTest::addColumn<bool>("output");
  QTest::addRow("held until released")
      << "Hold_Q" << int(PrintNotice::Kind::Held) << int(PrintTrouble::JobHeld)
      << QStringLiteral("印刷サーバーが印刷データを保留しています") << QString()
      << QStringLiteral("停止しています") << 1 << false;
  QTest::addRow("output cannot be opened")
      << "Broken_Q" << int(PrintNotice::Kind::Failed) << int(PrintTrouble::JobStopped)
      << QStringLiteral("印刷サーバーが印刷を中止しました")
      << QStringLiteral("could not open the output file") << QString() << 0 << false;
  QTest::addRow("prints") << "Office_A" << -1 << int(PrintTrouble::None) << QString() << QString()
                          << QString() << 0 << true;
}

void PrintCupsTest::jobStateAfterTheHandOver() {
  // The queue takes the job in every row; only what becomes of it after
  // the hand-over tells the rows apart.
  QFETCH(QString, queue);
  QFETCH(int, kind);
  QFETCH(int, trouble);
  QFETCH(QString, told);
  QFETCH(QString, reason);
  QFETCH(QString, untrue);
  QFETCH(int, waiting);
  QFETCH(bool, output);
  const std::string q = queue.toStdString();
  FakeHost host;
  ChooseWhenAsked(host, queue);
  RunPrintPath(host, service_);
  QCOMPARE(host.events, kPrintedEvents);
  if (kind < 0) {
    QVERIFY(notices_.empty());
  } else {
    QCOMPARE(notices_.size(), std::size_t{1});
    QCOMPARE(int(notices_[0].kind), kind);
    QCOMPARE(notices_[0].printer, queue);
    QCOMPARE(int(notices_[0].trouble), trouble);
    QVERIFY2(notices_[0].reason.contains(reason), qPrintable(notices_[0].reason));
    const QString said = NoticeText(notices_[0]);
    QVERIFY2(said.contains(queue), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("理由: ") + told), qPrintable(said));
    QVERIFY2(!ReadsAsSuccess(said), qPrintable(said));
    QVERIFY2(untrue.isEmpty() || !said.contains(untrue), qPrintable(said));
  }
  if (output) {
    QVERIFY2(cups_.waitForOutput(q, 10000), qPrintable("no PDF from " + queue));
  } else {
    std::this_thread::sleep_for(300ms);
    QVERIFY(!hasOutput(q));
  }
  QCOMPARE(cups_.pendingJobs(q), waiting);
}

void PrintCupsTest::slowPrinterIsNotWaitedFor_data() {
  QTest::addColumn<int>("boundMs");  // the print's bound
  // Whether the follow-up surely lasts past the probe at 0.9 s: with the
  // short bound it ends when the deadline comes near, which on a loaded or
  // sanitized build can be before the probe has seen a repaint.
  QTest::addColumn<bool>("followsLong");
  QTest::addRow("default bound") << int(kPrintServiceBound.count()) << true;
  QTest::addRow("test bound") << int(kTestBound.count()) << false;
}

void PrintCupsTest::slowPrinterIsNotWaitedFor() {
  // The job is still being processed when the window stops following it:
  // printed, as a real printer's minutes-long job is, without keeping the
  // user waiting, and never past the print's deadline.
  QFETCH(int, boundMs);
  QFETCH(bool, followsLong);
  PrintService service = Bounded(std::chrono::milliseconds(boundMs));
  FakeHost host;
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  std::optional<Qt::CursorShape> pointerWhileFollowing;
  PaintCounter painted(&host);
  int paintsBefore = -1;
  service.makePage = [&](QIODevice* page, const PaperLayout& paper) {
    // Fires only if events are handled while the job is followed.
    QTimer::singleShot(900ms, &host, [&] {
      const QCursor* c = QGuiApplication::overrideCursor();
      pointerWhileFollowing = c != nullptr ? c->shape() : Qt::ArrowCursor;
      paintsBefore = painted.paints;
      host.update();
    });
    return std::make_unique<PdfPrinterLayer>(page, paper);
  };
  // The print's bound starts as the chooser closes.
  Clock::time_point chosen{};
  ChooseWhenAsked(host, QStringLiteral("Slow_Q"), [&] { chosen = Clock::now(); });
  RunPrintPath(host, service);
  const auto returned = Clock::now();
  const int active = cups_.pendingJobs("Slow_Q");

  QCOMPARE(host.events, kPrintedEvents);
  QVERIFY(notices_.empty());
  QCOMPARE(active, 1);
  if (followsLong) {
    QCOMPARE(pointerWhileFollowing, std::optional(Qt::WaitCursor));
    QVERIFY2(painted.paints > paintsBefore, "the window did not repaint while following the job");
  }
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  const auto deadline = chosen + std::chrono::milliseconds(boundMs);
  QVERIFY2(
      returned <= deadline + 100ms,
      qPrintable(
          QStringLiteral("returned %1 s after the deadline").arg(Seconds(returned - deadline))));
  QVERIFY2(cups_.waitForOutput("Slow_Q", 10000 + 1000 * kSlowFilterSeconds), "no PDF from Slow_Q");
}

void PrintCupsTest::messageBoxNamesPrinterAndReason() {
  PrintService service = service_;
  service.report = ShowPrintNotice;  // the real message box
  QString text;
  FakeHost host;
  WhenModal<QMessageBox>(host, [&](QMessageBox& box) {
    text = box.text();
    box.accept();
  });
  ChooseWhenAsked(host, QStringLiteral("Refuse_Q"));
  RunPrintPath(host, service);
  QVERIFY2(text.contains(QStringLiteral("Refuse_Q")), qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("refused for the test")), qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("印刷できませんでした")), qPrintable(text));
  QCOMPARE(host.events, kPrintedEvents);
}

void PrintCupsTest::refusalAfterTheCheckIsStillCaught() {
  // The queue starts refusing between the check and the hand-over: only
  // the service's answer to the job tells.
  PrintService service = service_;
  service.makePage = [&](QIODevice* page, const PaperLayout& paper) {
    cups_.run({"cupsreject", "-r", "refused after the check", "Office_A"});
    return std::make_unique<PdfPrinterLayer>(page, paper);
  };
  FakeHost host;
  ChooseWhenAsked(host, QStringLiteral("Office_A"));
  RunPrintPath(host, service);
  QVERIFY(cups_.run({"cupsaccept", "Office_A"}));
  QCOMPARE(host.events, kPrintedEvents);
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(notices_[0].kind, PrintNotice::Kind::Failed);
  QCOMPARE(notices_[0].trouble, PrintTrouble::NotAccepting);
  QVERIFY2(notices_[0].reason.contains(QStringLiteral("not accepting jobs")),
           qPrintable(notices_[0].reason));
  QCOMPARE(cups_.pendingJobs("Office_A"), 0);

  notices_.clear();
  ChooseWhenAsked(host, QStringLiteral("Office_A"));
  RunPrintPath(host, service_);
  QVERIFY(notices_.empty());
  QVERIFY(cups_.waitForOutput("Office_A", 10000));
}

void PrintCupsTest::documentRefusedLeavesNoJob() {
  // The service takes the job, then refuses its document (a text where the
  // queue takes only PDF) and stays up: the job must not wait there for a
  // document that never comes.
  PrintService service = service_;
  service.makePage = [](QIODevice* page, const PaperLayout&) {
    return std::make_unique<NoPdfLayer>(page);
  };
  int createdJob = 0;
  service.jobHook = AtCreation([&](int id) { createdJob = id; });
  FakeHost host;
  ChooseWhenAsked(host, QStringLiteral("Plotter_B"));
  RunPrintPath(host, service);
  QVERIFY(createdJob > 0);
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(notices_[0].kind, PrintNotice::Kind::Failed);
  QCOMPARE(notices_[0].printer, QStringLiteral("Plotter_B"));
  QVERIFY2(notices_[0].reason.contains(QStringLiteral("document-format")),
           qPrintable(notices_[0].reason));
  const std::vector<int> left = cups_.activeJobs("Plotter_B");
  QVERIFY2(left.empty(),
           qPrintable(
               QStringLiteral("job %1 still waits on Plotter_B").arg(left.empty() ? 0 : left[0])));
  std::this_thread::sleep_for(300ms);
  QVERIFY(!hasOutput("Plotter_B"));
}

void PrintCupsTest::uninstalledPrinterGetsNoJobElsewhere() {
  // A queue that is not installed gets no job, and the default queue does
  // not get it instead.
  QBuffer page;
  page.open(QIODevice::WriteOnly);
  {
    PdfPrinterLayer layer(&page);
    QCOMPARE(Printtable(layer, CorePage("東京(羽田)", 2013)).status, PrintOutcome::Status::Sent);
  }
  CupsConnection connection(DeadlineIn(kPrintServiceBound));
  const JobSettings settings{QStringLiteral("ミナセラ"), "A4", "one-sided", true};
  const PrintOutcome outcome = SubmitPdfJob(connection, QStringLiteral("No_Such_Queue"),
                                            page.data(), settings, QueueState{});
  QCOMPARE(outcome.status, PrintOutcome::Status::Failed);
  QCOMPARE(outcome.trouble, PrintTrouble::PrinterRemoved);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  QCOMPARE(cups_.pendingJobs(kDefault), 0);
  QVERIFY(!hasOutput(kDefault));
}

void PrintCupsTest::printerDeletedWhileChoosing() {
  FakeHost host;
  host.lastPrinter = QStringLiteral("Plotter_B");
  bool deleted = false;
  ChooseWhenAsked(host, QStringLiteral("Doomed_Q"), [&] {
    deleted = cups_.run({"lpadmin", "-x", "Doomed_Q"});
  });
  RunPrintPath(host, service_);
  QVERIFY(deleted);
  QCOMPARE(host.events, kPrintedEvents);
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(notices_[0].kind, PrintNotice::Kind::Failed);
  QCOMPARE(notices_[0].printer, QStringLiteral("Doomed_Q"));
  QCOMPARE(notices_[0].trouble, PrintTrouble::PrinterRemoved);
  const QString said = NoticeText(notices_[0]);
  QVERIFY2(said.contains(QStringLiteral("理由: このプリンターは削除されています")),
           qPrintable(said));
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
  WhenChooserOpens(host, [&](printerselect& dlg) {
    for (int i = 0; i < dlg.cmb->count(); ++i) {
      listed << dlg.cmb->itemText(i);
    }
    printEnabled = dlg.cmd[1]->isEnabled();
    closeCaption = dlg.cmd[0]->text();
    dlg.cmd[0]->click();
  });
  RunPrintPath(host, service_);
  QCOMPARE(listed, QStringList{QStringLiteral(" 利用可能なプリンターがありません")});
  QVERIFY(!printEnabled);
  QCOMPARE(closeCaption, QStringLiteral("閉じる"));
  QCOMPARE(host.lastPrinter, std::nullopt);
  QVERIFY(host.events.isEmpty());
  QVERIFY(notices_.empty());
}

void PrintCupsTest::serverGoesAwayDuringTheJob_data() {
  QTest::addColumn<bool>("kill");  // else frozen
  QTest::addColumn<int>("trouble");
  QTest::addColumn<QString>("told");
  // Of the job the print created: whether the server, once back, may still
  // hold it (without its document, so it prints nothing).
  QTest::addColumn<bool>("mayStay");
  QTest::addRow("killed") << true << int(PrintTrouble::ServerNotRunning)
                          << QStringLiteral("印刷サーバーが動いていません") << false;
  QTest::addRow("frozen") << false << int(PrintTrouble::ServerNotAnswering)
                          << QStringLiteral("印刷サーバーが応答しません") << true;
}

void PrintCupsTest::serverGoesAwayDuringTheJob() {
  // Between the job's creation and its document: the job exists on the
  // server, and nothing but the answer to the document tells whether it
  // will print.
  QFETCH(bool, kill);
  QFETCH(int, trouble);
  QFETCH(QString, told);
  QFETCH(bool, mayStay);
  PrintService service = Bounded(kTestBound);
  int createdJob = 0;
  service.jobHook = AtCreation([&](int id) {
    createdJob = id;
    if (kill) {
      cups_.killDaemon();
    } else {
      cups_.pause();
    }
  });
  FakeHost host;
  ChooseWhenAsked(host, QStringLiteral("Plotter_B"));
  const auto start = Clock::now();
  RunPrintPath(host, service);
  const double waited = Seconds(Clock::now() - start);
  if (kill) {
    QVERIFY2(cups_.restart(), cups_.error().c_str());
  } else {
    cups_.resume();
  }

  QVERIFY(createdJob > 0);
  QCOMPARE(host.events, kPrintedEvents);
  toldFailure(QStringLiteral("Plotter_B"), PrintTrouble(trouble), told, waited);
  if (QTest::currentTestFailed()) {
    return;
  }
  // The job had a number: the notice names it and says nothing of
  // nothing printed.
  const PrintNotice told1 = notices_[0];
  QCOMPARE(told1.job, createdJob);
  QVERIFY2(!NoticeText(told1).contains(QStringLiteral("何も印刷されていません")),
           qPrintable(NoticeText(told1)));
  // Nothing comes out once the server is back.
  std::this_thread::sleep_for(500ms);
  QVERIFY(!hasOutput("Plotter_B"));

  // And the next print comes out, past a job the frozen server may still
  // hold without its document.
  notices_.clear();
  ChooseWhenAsked(host, QStringLiteral("Plotter_B"));
  RunPrintPath(host, service_);
  QVERIFY(notices_.empty());
  const auto deadline = Clock::now() + 10s;
  while (!hasOutput("Plotter_B") && Clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  QVERIFY2(hasOutput("Plotter_B"), "no PDF from Plotter_B");
  QVERIFY(cups_.waitForOutput("Plotter_B", 10000) || mayStay);
  const std::vector<int> left = cups_.activeJobs("Plotter_B");
  cups_.run({"cancel", "-a", "Plotter_B"});
  const bool onlyTheFirst = left.empty() || (mayStay && left == std::vector<int>{createdJob});
  QVERIFY2(onlyTheFirst, qPrintable(QStringLiteral("%1 jobs left on Plotter_B, the first %2")
                                        .arg(left.size())
                                        .arg(left.empty() ? 0 : left[0])));
  // A job the server still holds is one the user was told may still print.
  QVERIFY2(left.empty() || told1.mayStillPrint, qPrintable(NoticeText(told1)));
}

void PrintCupsTest::serverFrozenBeforeTheChooser() {
  PrintService service = Bounded(kTestBound);
  FakeHost host;
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  bool chooserShown = false;
  WhenChooserOpens(host, [&](printerselect& dlg) {
    chooserShown = true;
    dlg.cmd[0]->click();
  });
  // Runs only if events are handled during the wait: it looks at the
  // pointer and asks the window to repaint.
  std::optional<Qt::CursorShape> pointerWhileWaiting;
  PaintCounter painted(&host);
  int paintsBefore = -1;
  QTimer::singleShot(kTestBound / 2, &host, [&] {
    const QCursor* c = QGuiApplication::overrideCursor();
    pointerWhileWaiting = c != nullptr ? c->shape() : Qt::ArrowCursor;
    paintsBefore = painted.paints;
    host.update();
  });
  cups_.pause();
  const auto start = Clock::now();
  RunPrintPath(host, service);
  const double waited = Seconds(Clock::now() - start);
  cups_.resume();

  QVERIFY(!chooserShown);
  QCOMPARE(host.lastPrinter, std::nullopt);
  QVERIFY(host.events.isEmpty());
  QCOMPARE(pointerWhileWaiting, std::optional(Qt::WaitCursor));
  QVERIFY2(painted.paints > paintsBefore, "the window did not repaint while waiting");
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(notices_[0].kind, PrintNotice::Kind::Failed);
  QCOMPARE(notices_[0].trouble, PrintTrouble::ServerNotAnswering);
  const QString said = NoticeText(notices_[0]);
  QVERIFY2(said.contains(QStringLiteral("理由: 印刷サーバーが応答しません")), qPrintable(said));
  QVERIFY2(!ReadsAsSuccess(said), qPrintable(said));
  QVERIFY2(waited >= Seconds(kTestBound) - 0.1 && waited < Seconds(kTestBound) + 2,
           qPrintable(TookAgainst(waited, Seconds(kTestBound) + 2)));
  std::this_thread::sleep_for(300ms);
  for (const auto& q : kQueues) {
    QVERIFY2(!hasOutput(q.name), q.name.c_str());
  }
}

void PrintCupsTest::serverGoesAwayAfterTheChooserListed_data() {
  serverGoesAwayDuringTheJob_data();
}

void PrintCupsTest::serverGoesAwayAfterTheChooserListed() {
  // Between the list and the check of the queue.
  QFETCH(bool, kill);
  QFETCH(int, trouble);
  QFETCH(QString, told);
  PrintService service = Bounded(kTestBound);
  FakeHost host;
  ChooseWhenAsked(host, QStringLiteral("Wall_C"), [&] {
    if (kill) {
      cups_.killDaemon();
    } else {
      cups_.pause();
    }
  });
  const auto start = Clock::now();
  RunPrintPath(host, service);
  const double waited = Seconds(Clock::now() - start);
  if (kill) {
    QVERIFY2(cups_.restart(), cups_.error().c_str());
  } else {
    cups_.resume();
  }

  QCOMPARE(host.lastPrinter, std::optional(QStringLiteral("Wall_C")));
  QCOMPARE(host.events, kPrintedEvents);
  toldFailure(QStringLiteral("Wall_C"), PrintTrouble(trouble), told, waited);
  if (QTest::currentTestFailed()) {
    return;
  }
  std::this_thread::sleep_for(500ms);
  QVERIFY(!hasOutput("Wall_C"));
  QCOMPARE(cups_.pendingJobs("Wall_C"), 0);
}

void PrintCupsTest::serverFrozenAfterTheCheck() {
  // Past the check of the queue, as the page is drawn: the job's creation
  // meets a server that no longer answers.
  PrintService service = Bounded(kTestBound);
  service.makePage = [&](QIODevice* page, const PaperLayout& paper) {
    cups_.pause();
    return std::make_unique<PdfPrinterLayer>(page, paper);
  };
  FakeHost host;
  ChooseWhenAsked(host, QStringLiteral("Wall_C"));
  const auto start = Clock::now();
  RunPrintPath(host, service);
  const double waited = Seconds(Clock::now() - start);
  const bool thawedByItself = cups_.thawedByItself();
  cups_.resume();

  QVERIFY2(!thawedByItself, qPrintable(TookAgainst(waited, Seconds(kTestBound) + 2)));
  QCOMPARE(host.events, kPrintedEvents);
  toldFailure(QStringLiteral("Wall_C"), PrintTrouble::ServerNotAnswering,
              QStringLiteral("印刷サーバーが応答しません"), waited);
  if (QTest::currentTestFailed()) {
    return;
  }
  std::this_thread::sleep_for(500ms);
  QVERIFY(!hasOutput("Wall_C"));
  QCOMPARE(cups_.pendingJobs("Wall_C"), 0);

  // The server back, the next print comes out.
  notices_.clear();
  ChooseWhenAsked(host, QStringLiteral("Wall_C"));
  RunPrintPath(host, service_);
  QVERIFY(notices_.empty());
  QVERIFY2(cups_.waitForOutput("Wall_C", 10000), "no PDF from Wall_C");
}

void PrintCupsTest::jobWaitsWithinTheBoundOfThePrint() {
  // Most of the print's bound goes on drawing the page; then the server
  // stops answering as the job is created. The job's waits are what is left
  // of that one bound, not a bound of their own.
  PrintService service = Bounded(kTestBound);
  const auto spent = kTestBound * 4 / 5;
  service.makePage = [&](QIODevice* page, const PaperLayout& paper) {
    std::this_thread::sleep_for(spent);
    cups_.pause();
    return std::make_unique<PdfPrinterLayer>(page, paper);
  };
  FakeHost host;
  Clock::time_point chosen{};
  ChooseWhenAsked(host, QStringLiteral("Office_A"), [&] { chosen = Clock::now(); });
  RunPrintPath(host, service);
  const double took = Seconds(Clock::now() - chosen);
  cups_.resume();

  QVERIFY2(took <= Seconds(kTestBound) + 0.3,
           qPrintable(TookAgainst(took, Seconds(kTestBound) + 0.3)));
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(notices_[0].trouble, PrintTrouble::ServerNotAnswering);
  std::this_thread::sleep_for(300ms);
  QVERIFY(!hasOutput("Office_A"));
}

void PrintCupsTest::defaultBoundIsAboutTenSeconds() {
  // The one wait at the real bound: a frozen server and the printer list.
  cups_.pause(std::chrono::seconds(20));
  const auto start = Clock::now();
  PrinterList listed;
  {
    CupsConnection connection(DeadlineIn(kPrintServiceBound));
    listed = ListPrinters(connection);
  }
  const double waited = Seconds(Clock::now() - start);
  cups_.resume();
  QCOMPARE(listed.trouble, PrintTrouble::ServerNotAnswering);
  QVERIFY(listed.names.isEmpty());
  QVERIFY2(waited > 9.5 && waited < 12, qPrintable(TookAgainst(waited, 12)));
}

void PrintCupsTest::printedJobIsNotCalledUnprinted_data() {
  // When the server stops answering: as it has taken the job's document
  // (the job prints once it answers again), or a moment after the
  // chooser's 印刷, wherever that falls in the print.
  QTest::addColumn<int>("freezeAfterMs");  // -1: as the document is taken
  QTest::addRow("as the document is taken") << -1;
  QTest::addRow("20 ms after 印刷") << 20;
  QTest::addRow("60 ms after 印刷") << 60;
}

void PrintCupsTest::printedJobIsNotCalledUnprinted() {
  // The window gives up at its bound and the server answers again only
  // afterwards. Whatever the window says must hold once the server has
  // done what it had been sent: "nothing was printed" only of a print
  // that made no job; a job with a number is named, and a job that could
  // not be cancelled is said to be one that may still print.
  QFETCH(int, freezeAfterMs);
  PrintService service = Bounded(kTestBound);
  int created = 0;
  service.jobHook = [&](JobStep step, const JobLook& look) {
    if (step == JobStep::Created) {
      created = look.jobId;
    }
    if (step == JobStep::DocumentTaken && freezeAfterMs < 0) {
      cups_.pause();
    }
  };
  std::thread freezer;
  FakeHost host;
  ChooseWhenAsked(host, QStringLiteral("Plotter_B"), [&] {
    if (freezeAfterMs >= 0) {
      freezer = std::thread([this, freezeAfterMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(freezeAfterMs));
        cups_.pause();
      });
    }
  });
  const auto start = Clock::now();
  RunPrintPath(host, service);
  const double waited = Seconds(Clock::now() - start);
  if (freezer.joinable()) {
    freezer.join();
  }
  cups_.resume();

  QVERIFY2(waited < Seconds(kTestBound) + 2,
           qPrintable(TookAgainst(waited, Seconds(kTestBound) + 2)));
  // What the server does with what it was sent, once it answers again.
  const bool printed = cups_.waitForOutput("Plotter_B", 5000);
  if (notices_.empty()) {
    QVERIFY2(printed, "no notice, and nothing printed");
    QVERIFY(freezeAfterMs >= 0);
    return;
  }
  QCOMPARE(notices_.size(), std::size_t{1});
  const PrintNotice& notice = notices_[0];
  const QString said = NoticeText(notice);
  QCOMPARE(notice.kind, PrintNotice::Kind::Failed);
  if (notice.job == 0) {
    QVERIFY2(!printed, qPrintable(QStringLiteral("printed after all: ") + said));
    QVERIFY2(said.contains(QStringLiteral("何も印刷されていません")), qPrintable(said));
  } else {
    QCOMPARE(notice.job, created);
    QVERIFY2(!said.contains(QStringLiteral("何も印刷されていません")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("ジョブ %1").arg(created)), qPrintable(said));
    QVERIFY2(!printed || (notice.mayStillPrint && said.contains(QStringLiteral("may still print"))),
             qPrintable(QStringLiteral("printed after all: ") + said));
  }
  if (freezeAfterMs < 0) {
    // The server had the document: the job is the one that prints.
    QCOMPARE(notice.trouble, PrintTrouble::ServerNotAnswering);
    QVERIFY(notice.job > 0);
    QVERIFY(notice.mayStillPrint);
    QVERIFY2(said.contains(QStringLiteral("まだ印刷されるかもしれません")), qPrintable(said));
    QVERIFY2(printed, "the job the server had taken did not print");
  }
}

void PrintCupsTest::jobLeftUnansweredIsCancelledOnANewConnection() {
  // The server stops answering as the job is created and answers again
  // just past the print's bound, within the half second a cancel is
  // given: the connection the document was left unanswered on is given
  // up, and the job must be cancelled on one made anew, so that it neither
  // prints nor waits in the queue for a document, and the window says so.
  PrintService service = Bounded(kTestBound);
  std::vector<Clock::time_point> readings;
  service.clock = KeptClock(readings);
  int created = 0;
  service.jobHook = AtCreation([&](int id) {
    created = id;
    // The print's deadline is the one taken last, when the chooser closed.
    const auto thaw = readings.back() + kTestBound + 200ms;
    cups_.pause(std::chrono::duration_cast<std::chrono::milliseconds>(thaw - Clock::now()));
  });
  FakeHost host;
  ChooseWhenAsked(host, QStringLiteral("Plotter_B"));
  RunPrintPath(host, service);
  const bool thawedByItself = cups_.thawedByItself();
  cups_.resume();

  QVERIFY(created > 0);
  QCOMPARE(notices_.size(), std::size_t{1});
  const PrintNotice& notice = notices_[0];
  const QString said = NoticeText(notice);
  QCOMPARE(notice.trouble, PrintTrouble::ServerNotAnswering);
  QCOMPARE(notice.job, created);
  QVERIFY2(!notice.mayStillPrint, qPrintable(said));
  QVERIFY2(said.contains(QStringLiteral("ジョブ %1").arg(created)), qPrintable(said));
  QVERIFY2(!said.contains(QStringLiteral("may still print")), qPrintable(said));
  std::this_thread::sleep_for(500ms);
  const std::vector<int> left = cups_.activeJobs("Plotter_B");
  QVERIFY2(left.empty(),
           qPrintable(
               QStringLiteral("job %1 still waits on Plotter_B").arg(left.empty() ? 0 : left[0])));
  QVERIFY(!hasOutput(
      "Plotter_B"));  // The server answered again only once the print had given up on the
  // document: the cancel is what it answered.
  QVERIFY2(thawedByItself, "the print was over before the server answered again");
}

void PrintCupsTest::chooserHoldsNoConnectionOpen() {
  // The user may leave the chooser open for as long as they like; no
  // connection to the print service may stay open meanwhile.
  int open = 0;
  int made = 0;
  PrintService service = service_;
  service.connect = [&](PrintDeadline deadline) -> std::unique_ptr<CupsConnection> {
    ++made;
    return std::make_unique<CountedConnection>(deadline, open);
  };
  FakeHost host;
  int openWhileChoosing = -1;
  int madeBeforeChoosing = -1;
  ChooseWhenAsked(host, QStringLiteral("Office_A"), [&] {
    openWhileChoosing = open;
    madeBeforeChoosing = made;
  });
  RunPrintPath(host, service);
  QCOMPARE(madeBeforeChoosing, 1);  // the list's
  QCOMPARE(openWhileChoosing, 0);
  QCOMPARE(made, 2);  // and the print's
  QCOMPARE(open, 0);
  QVERIFY(notices_.empty());
  QVERIFY2(cups_.waitForOutput("Office_A", 10000), "no PDF from Office_A");
}

void PrintCupsTest::boundStartsWhenTheChooserCloses() {
  // A user who takes longer than the bound to choose: the print still has
  // its whole bound from the moment the chooser closed, so the job is
  // followed long enough to see the server give up a job whose output
  // cannot be written.
  constexpr auto bound = 2500ms;
  PrintService service = Bounded(bound);
  std::vector<Clock::time_point> readings;
  service.clock = KeptClock(readings);
  FakeHost host;
  Clock::time_point chosen{};
  WhenChooserOpens(host, [&](printerselect& dlg) {
    QTest::qWait(int((bound + 500ms).count()));
    dlg.cmb->setCurrentText(QStringLiteral("Broken_Q"));
    chosen = Clock::now();
    dlg.cmd[1]->click();
  });
  RunPrintPath(host, service);
  QCOMPARE(readings.size(), std::size_t{2});
  QVERIFY2(readings[1] >= chosen, "the print's deadline was taken before the chooser closed");
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(notices_[0].trouble, PrintTrouble::JobStopped);
  QVERIFY2(notices_[0].reason.contains(QStringLiteral("could not open the output file")),
           qPrintable(notices_[0].reason));
}

void PrintCupsTest::printerMarginsMoveThePage() {
  // A printer that cannot print within 14 pt of the sheet's sides or 18 pt
  // of its top and bottom (kMarginsArea): the page's printable area starts
  // there, not at Qt's 10 pt. The margins are the upright sheet's, as the
  // service gives them, and are not turned with the landscape page.
  FakeHost host;
  ChooseWhenAsked(host, QStringLiteral("Margin_Q"));
  RunPrintPath(host, service_);
  QVERIFY(notices_.empty());
  QVERIFY2(cups_.waitForOutput("Margin_Q", 10000), "no PDF from Margin_Q");
  const std::vector<PdfPage> pages = ReadPdf(cups_.outputFile("Margin_Q"));
  QCOMPARE(pages.size(), std::size_t{1});
  const PdfPage& page = pages[0];
  QCOMPARE(qRound(page.width), 842);
  QCOMPARE(qRound(page.height), 595);
  const double left = 14;
  const double top = 18;
  const auto at = [&](double x, double y) { return QPointF(x / 20 + left, y / 20 + top); };
  QCOMPARE(TextAt(page, at(200, 100).x(), at(200, 100).y(), 5), QStringLiteral("2013年"));
  QCOMPARE(TextAt(page, at(640, 850).x(), at(640, 850).y(), 7), QStringLiteral("January"));
  // 2013-12-31 at Tokyo, the page's last cell, as minasera-table gives it.
  QCOMPARE(TextAt(page, at(15600, 11150).x(), at(15600, 11150).y(), 4), QStringLiteral("1638"));
  QCOMPARE(TextAt(page, PointsX(200), PointsY(100), 5), QString());
}

void PrintCupsTest::clickDuringAWaitWaitsForThePrint() {
  // While a print waits on the server the window repaints and its timers
  // run, but a click the user makes meanwhile, which reaches the program
  // as the window system's event, waits until the print is over: it must
  // not start a second print inside the first.
  FakeHost host;
  QPushButton button(QString::fromUtf8(kPrintCaption), &host);
  button.setGeometry(20, 200, 120, 40);
  bool printing = false;
  int clicks = 0;
  int clicksWhilePrinting = 0;
  QObject::connect(&button, &QPushButton::clicked, &host, [&] {
    ++clicks;
    clicksWhilePrinting += printing ? 1 : 0;
  });
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  bool clicked = false;
  PrintService service = service_;
  service.makePage = [&](QIODevice* page, const PaperLayout& paper) {
    // In the job's follow-up on the slow queue, which lasts about 2 s.
    QTimer::singleShot(300ms, &host, [&] {
      QWindow* window = host.windowHandle();
      const QPointF local = button.mapTo(&host, button.rect().center());
      const QPointF global = host.mapToGlobal(local.toPoint());
      QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
          window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
      QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
          window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
      clicked = true;
    });
    return std::make_unique<PdfPrinterLayer>(page, paper);
  };
  ChooseWhenAsked(host, QStringLiteral("Slow_Q"));
  printing = true;
  RunPrintPath(host, service);
  printing = false;
  QVERIFY2(clicked, "the click was not made while the print waited");
  QCOMPARE(clicksWhilePrinting, 0);
  // The click comes once the print is over. Held back by a wait, it is
  // sent when the window system next has something to say (so with glib's
  // event loop, which Debian's Qt uses); here nothing else comes, so it
  // is sent as that would send it.
  QWindowSystemInterface::flushWindowSystemEvents();
  QTRY_COMPARE(clicks, 1);
  QCOMPARE(clicksWhilePrinting, 0);
  QVERIFY(notices_.empty());
  QVERIFY2(cups_.waitForOutput("Slow_Q", 10000 + 1000 * kSlowFilterSeconds), "no PDF from Slow_Q");
}

void PrintCupsTest::completedJobIsFollowedToCompleted() {
  // A job is followed until the service shows it completed (job-state 9,
  // RFC 8011) where the service keeps its finished jobs, and until the
  // service no longer knows it where it forgets them, as this test's own
  // server does. Both count as printed.
  std::vector<JobLook> looks;
  PrintService service = service_;
  service.jobHook = [&](JobStep step, const JobLook& look) {
    if (step == JobStep::Looked) {
      looks.push_back(look);
    }
  };
  {
    FakeHost host;
    ChooseWhenAsked(host, QStringLiteral("Office_A"));
    RunPrintPath(host, service);
    QVERIFY2(notices_.empty(), qPrintable(notices_.empty() ? QString() : NoticeText(notices_[0])));
    QVERIFY2(cups_.waitForOutput("Office_A", 10000), "no PDF from Office_A");
    QVERIFY(!looks.empty());
    QVERIFY2(looks.back().forgotten, "the job was not followed until it was forgotten");
  }

  looks.clear();
  const QByteArray home = qgetenv("HOME");
  {
    PrivateCups keeping({{"History_Q"}}, "History_Q", PrivateCups::History::Kept);
    QVERIFY2(keeping.error().empty(), keeping.error().c_str());
    FakeHost host;
    ChooseWhenAsked(host, QStringLiteral("History_Q"));
    RunPrintPath(host, service);
    QVERIFY2(notices_.empty(), qPrintable(notices_.empty() ? QString() : NoticeText(notices_[0])));
    QVERIFY2(keeping.waitForOutput("History_Q", 10000), "no PDF from History_Q");
    QVERIFY(!looks.empty());
    QCOMPARE(looks.back().state, std::optional<int>(9));
    QVERIFY(!looks.back().forgotten);
    // And the server still knows the job as completed.
    std::string out;
    QVERIFY(keeping.run({"lpstat", "-W", "completed", "-o", "History_Q"}, &out));
    QVERIFY2(QString::fromStdString(out).contains(
                 QStringLiteral("History_Q-%1").arg(looks.back().jobId)),
             out.c_str());
  }
  qputenv("HOME", home);
  cups_.pointClientsHere();
}

void PrintCupsTest::stoppedQueueIsToldWithNoTimeToFollow() {
  // A bound so short that the job is not followed at all once its document
  // is taken (the follow-up ends a quarter second before the deadline): a
  // queue that was stopped at the check still holds the job, and the user
  // is told so, as when the job is followed.
  PrintService service = Bounded(250ms);
  std::vector<JobLook> looks;
  service.jobHook = [&](JobStep step, const JobLook& look) {
    if (step == JobStep::Looked) {
      looks.push_back(look);
    }
  };
  FakeHost host;
  ChooseWhenAsked(host, QStringLiteral("Stopped_Q"));
  RunPrintPath(host, service);
  QVERIFY2(looks.empty(), "the job was followed after all");
  QCOMPARE(notices_.size(), std::size_t{1});
  QCOMPARE(notices_[0].kind, PrintNotice::Kind::Held);
  QCOMPARE(notices_[0].trouble, PrintTrouble::QueueStopped);
  QVERIFY2(notices_[0].reason.contains(QStringLiteral("paused for the test")),
           qPrintable(notices_[0].reason));
  QCOMPARE(cups_.pendingJobs("Stopped_Q"), 1);
}

int main(int argc, char** argv) {
  // The checks read CUPS's words, which libcups gives in the session's language.
  minasera::testing::UseTheTestsLocale();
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
