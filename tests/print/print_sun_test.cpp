// End to end: the main window's print button on a private CUPS, the table
// tab and the graph tab, read back from the queues' PDF files.
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "mainwindow/sun.h"
#include "mainwindow/tab_control.h"
#include "printing/page/pdf_printer_layer.h"
#include "printing/print_path.h"
#include "printing/print_service.h"
#include "tests/print/modal.h"
#include "tests/print/pdf_text.h"
#include "tests/print/private_cups.h"
#include "ui/clock.h"
#include "ui/fonts.h"

namespace fs = std::filesystem;
using minasera::mainwindow::Sun;
using namespace minasera::printing;
using namespace minasera::printing::testing;

namespace {

const std::vector<PrivateCups::Queue> kQueues = {{"Desk_A"}, {"Wall_B"}};

// The print's own layer, running a check at the print's first call to it
// (the paper size, which both pages set first).
class FirstCallLayer : public PdfPrinterLayer {
 public:
  FirstCallLayer(QIODevice* page, const PaperLayout& paper, std::function<void()> atFirstCall)
      : PdfPrinterLayer(page, paper), first_(std::move(atFirstCall)) {}

  void PaperSize(short code) override {
    if (first_) {
      std::exchange(first_, nullptr)();
    }
    PdfPrinterLayer::PaperSize(code);
  }

 private:
  std::function<void()> first_;
};

}  // namespace

class PrintSunTest : public QObject {
  Q_OBJECT

 public:
  explicit PrintSunTest(PrivateCups& cups) : cups_(cups) {}

 private slots:
  void initTestCase();
  void init();
  void tableTabPrintsTheTable();
  void graphTabPrintsTheWindow();
  void printingReachesTheScreenBeforeTheJob();

 private:
  // Chooses queue in the chooser the print button opens.
  void printOn(const std::string& queue);
  PrivateCups& cups_;
  std::unique_ptr<Sun> sun_;
  std::vector<PrintNotice> notices_;
};

void PrintSunTest::initTestCase() {
  // A fixed today puts 2013 into the year list.
  minasera::ui::SetDateTextSource([] { return QStringLiteral("2013/06/15"); });
  sun_ = std::make_unique<Sun>();
  sun_->printService().report = [this](QWidget*, const PrintNotice& n) { notices_.push_back(n); };
  sun_->show();
  QVERIFY(QTest::qWaitForWindowExposed(sun_.get()));
  sun_->activate();
  sun_->cmb(1)->setCurrentText(QStringLiteral("2013"));
  sun_->cmb(0)->setCurrentText(QStringLiteral("東京(羽田)"));
  QCOMPARE(sun_->cmb(0)->currentText(), QStringLiteral("東京(羽田)"));
  QCOMPARE(sun_->cmb(1)->currentText(), QStringLiteral("2013"));
  sun_->cmbClick();
  QVERIFY(sun_->cmd(0)->isEnabled());
}

void PrintSunTest::init() {
  sun_->lastPrinter.reset();
  notices_.clear();
  for (const auto& q : kQueues) {
    std::error_code ignored;
    fs::remove(cups_.outputFile(q.name), ignored);
  }
}

void PrintSunTest::printOn(const std::string& queue) {
  QObject scope;
  WhenChooserOpens(scope, [queue](printerselect& dlg) {
    dlg.cmb->setCurrentText(QString::fromStdString(queue));
    dlg.cmd[1]->click();
  });
  QTest::mouseClick(sun_->cmd(0), Qt::LeftButton);
  QVERIFY(notices_.empty());
  QCOMPARE(sun_->cmd(0)->text(), QStringLiteral("印　刷"));
  QCOMPARE(sun_->cursor().shape(), Qt::ArrowCursor);
  QVERIFY2(cups_.waitForOutput(queue, 10000), queue.c_str());
}

void PrintSunTest::tableTabPrintsTheTable() {
  sun_->SSTab()->SetTab(0);
  printOn("Wall_B");
  const std::vector<PdfPage> pages = ReadPdf(cups_.outputFile("Wall_B"));
  QCOMPARE(pages.size(), std::size_t{1});
  const PdfPage& page = pages[0];
  QCOMPARE(qRound(page.width), 842);
  QCOMPARE(LineAt(page, PointsY(100)),
           QStringLiteral("2013年ミナセラ【RJTT東京(羽田)】353312N1394652EELV=21EH=MSL+15⊿H=-6"));
  QCOMPARE(TextAt(page, PointsX(640), PointsY(850), 7), QStringLiteral("January"));
  QCOMPARE(TextAt(page, PointsX(15160), PointsY(850), 8), QStringLiteral("December"));
  // 2013-01-01 and 2013-12-31 at Tokyo, as minasera-table gives them.
  QCOMPARE(TextAt(page, PointsX(640), PointsY(1250), 4), QStringLiteral("0650"));
  QCOMPARE(TextAt(page, PointsX(1080), PointsY(1250), 4), QStringLiteral("1639"));
  QCOMPARE(TextAt(page, PointsX(200), PointsY(11150), 2), QStringLiteral("31"));
  QCOMPARE(TextAt(page, PointsX(15160), PointsY(11150), 4), QStringLiteral("0650"));
  QCOMPARE(TextAt(page, PointsX(15600), PointsY(11150), 4), QStringLiteral("1638"));
}

void PrintSunTest::graphTabPrintsTheWindow() {
  sun_->SSTab()->SetTab(1);
  QCOMPARE(sun_->currentTab(), 1);
  printOn("Desk_A");
  const std::vector<PdfPage> pages = ReadPdf(cups_.outputFile("Desk_A"));
  QCOMPARE(pages.size(), std::size_t{1});
  QCOMPARE(qRound(pages[0].width), 842);
  QCOMPARE(qRound(pages[0].height), 595);
  QVERIFY(pages[0].chars.empty());
}

void PrintSunTest::printingReachesTheScreenBeforeTheJob() {
  sun_->SSTab()->SetTab(0);
  QPushButton* button = sun_->cmd(0);
  const QRect place(button->mapTo(sun_.get(), QPoint(0, 0)), button->size());
  // What the window shows on the screen now: its backing store, not a
  // fresh rendering of the widgets.
  const auto onScreen = [&] {
    return sun_->screen()
        ->grabWindow(sun_->winId(), place.x(), place.y(), place.width(), place.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  QCoreApplication::processEvents();
  const QImage idle = onScreen();
  QImage shown;
  QImage rendered;
  QString caption;
  Qt::CursorShape pointer = Qt::ArrowCursor;
  const PrinterLayerFactory previous = sun_->printService().makePage;
  sun_->printService().makePage = [&](QIODevice* page, const PaperLayout& paper) {
    return std::make_unique<FirstCallLayer>(page, paper, [&] {
      shown = onScreen();
      rendered = sun_->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
      caption = button->text();
      pointer = sun_->cursor().shape();
    });
  };
  QObject scope;
  WhenChooserOpens(scope, [](printerselect& dlg) {
    dlg.cmb->setCurrentText(QStringLiteral("Desk_A"));
    dlg.cmd[1]->click();
  });
  sun_->cmdClick(0);
  sun_->printService().makePage = previous;

  QCOMPARE(caption, QStringLiteral("印刷中"));
  QCOMPARE(pointer, Qt::WaitCursor);
  QVERIFY(!shown.isNull());
  QCOMPARE(shown.size(), rendered.size());
  // The idle caption "印　刷" is not what the screen shows, "印刷中" is.
  QVERIFY2(shown != idle, "the screen still shows the idle button");
  QVERIFY2(shown == rendered, "the screen does not show the button as it is now");
  QCOMPARE(button->text(), QStringLiteral("印　刷"));
  QVERIFY(notices_.empty());
}

int main(int argc, char** argv) {
  if (const std::string missing = MissingProgram({"cupsd", "lpadmin", "lpstat"});
      !missing.empty()) {
    return PrerequisiteMissing(missing + " is not installed (cups-daemon, cups-client)");
  }
  PrivateCups cups(kQueues, "Desk_A");
  if (!cups.error().empty()) {
    std::fprintf(stderr, "FAIL: private CUPS: %s\n", cups.error().c_str());
    return 1;
  }
  QApplication app(argc, argv);
  minasera::ui::InstallFontSubstitutions();
  int status = 0;
  {
    PrintSunTest test(cups);
    status = QTest::qExec(&test, argc, argv);
  }
  return status;
}

#include "print_sun_test.moc"
