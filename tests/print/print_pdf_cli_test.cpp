// minasera-table --pdf against the window: the page the tool writes must be
// the page the main window's print button prints on a (private) CUPS queue
// for the same station and year, character by character, in the same places
// and the same face. The tool runs with no display and no print server.
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <filesystem>

#include "mainwindow/sun.h"
#include "mainwindow/tab_control.h"
#include "printing/page/pdf_printer_layer.h"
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

const char* const kQueue = "Wall_P";
constexpr double kSamePlace = 0.01;  // points

// The first difference between two pages, or empty when they are the same.
QString Difference(const PdfPage& a, const PdfPage& b) {
  if (std::abs(a.width - b.width) > kSamePlace || std::abs(a.height - b.height) > kSamePlace) {
    return QStringLiteral("page %1 x %2 against %3 x %4")
        .arg(a.width)
        .arg(a.height)
        .arg(b.width)
        .arg(b.height);
  }
  if (a.chars.size() != b.chars.size()) {
    return QStringLiteral("%1 characters against %2").arg(a.chars.size()).arg(b.chars.size());
  }
  for (std::size_t i = 0; i < a.chars.size(); ++i) {
    const PdfChar& p = a.chars[i];
    const PdfChar& q = b.chars[i];
    if (p.ch != q.ch || std::abs(p.x - q.x) > kSamePlace || std::abs(p.y - q.y) > kSamePlace ||
        std::abs(p.width - q.width) > kSamePlace || std::abs(p.height - q.height) > kSamePlace) {
      return QStringLiteral(
                 "character %1: '%2' at (%3, %4) %5 x %6 against '%7' at (%8, %9) %10 x %11")
          .arg(i)
          .arg(p.ch)
          .arg(p.x)
          .arg(p.y)
          .arg(p.width)
          .arg(p.height)
          .arg(q.ch)
          .arg(q.x)
          .arg(q.y)
          .arg(q.width)
          .arg(q.height);
    }
  }
  return {};
}

// The embedded fonts as pdffonts lists them: name, type, encoding, embedded.
QStringList Fonts(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdffonts"), {pdf});
  if (!p.waitForFinished(10000) || p.exitCode() != 0) {
    return {QStringLiteral("pdffonts failed on ") + pdf};
  }
  QStringList fonts;
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
  for (const QString& line : lines.mid(2)) {
    const QStringList f = line.simplified().split(u' ');
    if (f.size() >= 5) {
      fonts << f.mid(0, f.size() - 2).join(u' ');  // without the object number
    }
  }
  return fonts;
}

}  // namespace

class PrintPdfCliTest : public QObject {
  Q_OBJECT

 public:
  explicit PrintPdfCliTest(PrivateCups& cups) : cups_(cups) {}

 private slots:
  void initTestCase();
  void pageIsTheWindowsPrintedPage_data();
  void pageIsTheWindowsPrintedPage();
  void layerPrintsAnImagePageAndRefusesItWhileTextsAreOpen();

 private:
  // The window's print button for station and year on the queue; the PDF.
  std::vector<PdfPage> printFromWindow(const QString& station, const QString& year);
  // minasera-table --pdf into dir; the file, empty on failure.
  QString toolPage(const QString& station, const QString& year, const QString& dir);
  PrivateCups& cups_;
  std::unique_ptr<Sun> sun_;
  std::vector<PrintNotice> notices_;
};

void PrintPdfCliTest::initTestCase() {
  // A fixed today puts 2013 and 2016 into the year list.
  minasera::ui::SetDateTextSource([] { return QStringLiteral("2013/06/15"); });
  sun_ = std::make_unique<Sun>();
  sun_->printService().report = [this](QWidget*, const PrintNotice& n) { notices_.push_back(n); };
  sun_->show();
  QVERIFY(QTest::qWaitForWindowExposed(sun_.get()));
  sun_->activate();
  sun_->SSTab()->SetTab(0);
}

std::vector<PdfPage> PrintPdfCliTest::printFromWindow(const QString& station, const QString& year) {
  sun_->cmb(1)->setCurrentText(year);
  sun_->cmb(0)->setCurrentText(station);
  if (sun_->cmb(0)->currentText() != station || sun_->cmb(1)->currentText() != year) {
    return {};
  }
  sun_->cmbClick();
  sun_->lastPrinter.reset();
  notices_.clear();
  std::error_code ignored;
  fs::remove(cups_.outputFile(kQueue), ignored);
  QObject scope;
  WhenChooserOpens(scope, [](printerselect& dlg) {
    dlg.cmb->setCurrentText(QString::fromLatin1(kQueue));
    dlg.cmd[1]->click();
  });
  QTest::mouseClick(sun_->cmd(0), Qt::LeftButton);
  if (!notices_.empty() || !cups_.waitForOutput(kQueue, 10000)) {
    return {};
  }
  return ReadPdf(cups_.outputFile(kQueue));
}

QString PrintPdfCliTest::toolPage(const QString& station, const QString& year, const QString& dir) {
  const QByteArray tool = qgetenv("MINASERA_TABLE");
  if (tool.isEmpty()) {
    qWarning("MINASERA_TABLE must name the built minasera-table");
    return {};
  }
  const QString file = dir + QStringLiteral("/page.pdf");
  // No display, a platform that would need one, and no print server: the
  // tool must choose the offscreen platform itself and ask no printer.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("CUPS_SERVER"), dir + QStringLiteral("/nobody-listens.sock"));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QString::fromLocal8Bit(tool), {QStringLiteral("--pdf"), file, station, year});
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    qWarning("minasera-table --pdf failed: %s", p.readAllStandardError().constData());
    return {};
  }
  const QByteArray out = p.readAllStandardOutput();
  const QByteArray err = p.readAllStandardError();
  if (!out.isEmpty() || !err.isEmpty()) {
    qWarning("minasera-table --pdf said: %s%s", out.constData(), err.constData());
    return {};
  }
  return file;
}

void PrintPdfCliTest::pageIsTheWindowsPrintedPage_data() {
  QTest::addColumn<QString>("station");
  QTest::addColumn<QString>("year");
  QTest::addColumn<QString>("otherYear");
  QTest::addRow("with indicator, common year") << "東京(羽田)"
                                               << "2013"
                                               << "2016";
  QTest::addRow("without indicator, leap year") << "阿見"
                                                << "2016"
                                                << "2013";
  QTest::addRow("heliport") << "館山(H)"
                            << "2014"
                            << "2013";
}

void PrintPdfCliTest::pageIsTheWindowsPrintedPage() {
  QFETCH(QString, station);
  QFETCH(QString, year);
  QFETCH(QString, otherYear);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());

  const std::vector<PdfPage> printed = printFromWindow(station, year);
  QCOMPARE(printed.size(), std::size_t{1});
  const fs::path printedCopy = fs::path(dir.path().toStdString()) / "printed.pdf";
  fs::copy_file(cups_.outputFile(kQueue), printedCopy);

  const QString file = toolPage(station, year, dir.path());
  QVERIFY(!file.isEmpty());
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
           (QStringList{QStringLiteral("page.pdf"), QStringLiteral("printed.pdf")}));
  const std::vector<PdfPage> written = ReadPdf(file.toStdString());
  QCOMPARE(written.size(), std::size_t{1});
  QCOMPARE(qRound(written[0].width), 842);
  QCOMPARE(qRound(written[0].height), 595);
  // The title, 12 months, the rule, 31 day numbers and 730 or 732 times.
  QVERIFY2(written[0].chars.size() > 179 + 31 + 730 * 4, "the page is not the table page");
  const QString difference = Difference(written[0], printed[0]);
  QVERIFY2(difference.isEmpty(), qPrintable(difference));
  QCOMPARE(Fonts(file), Fonts(QString::fromStdString(printedCopy.string())));

  // The comparison sees a page of another year as different.
  const std::vector<PdfPage> other = printFromWindow(station, otherYear);
  QCOMPARE(other.size(), std::size_t{1});
  QVERIFY(!Difference(written[0], other[0]).isEmpty());
}

void PrintPdfCliTest::layerPrintsAnImagePageAndRefusesItWhileTextsAreOpen() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("image.pdf"));
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::darkRed);
  {
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    PdfPrinterLayer layer(&out);
    layer.PaperSize(kPaperA4);
    layer.Orientation(kOrientationLandscape);
    QCOMPARE(layer.PrintImage(image).status, PrintOutcome::Status::Sent);
  }
  const std::vector<PdfPage> pages = ReadPdf(file.toStdString());
  QCOMPARE(pages.size(), std::size_t{1});
  QCOMPARE(qRound(pages[0].width), 842);
  QCOMPARE(qRound(pages[0].height), 595);
  QVERIFY(pages[0].chars.empty());
  QProcess images;
  images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
  QVERIFY(images.waitForFinished(10000));
  const QStringList lines =
      QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 3);  // two header lines and the image
  const QStringList f = lines[2].simplified().split(u' ');
  QCOMPARE(f.value(3).toInt(), 400);
  QCOMPARE(f.value(4).toInt(), 200);

  QBuffer buffer;
  QVERIFY(buffer.open(QIODevice::WriteOnly));
  PdfPrinterLayer texts(&buffer);
  texts.Print(QStringLiteral("open"));
  QCOMPARE(texts.PrintImage(image).status, PrintOutcome::Status::Failed);
  QCOMPARE(texts.EndDoc().status, PrintOutcome::Status::Sent);
  QVERIFY(buffer.data().startsWith("%PDF-"));
  // One document per layer.
  QCOMPARE(texts.PrintImage(image).status, PrintOutcome::Status::Failed);
}

int main(int argc, char** argv) {
  if (const std::string missing =
          MissingProgram({"cupsd", "lpadmin", "lpstat", "pdffonts", "pdfimages"});
      !missing.empty()) {
    return PrerequisiteMissing(missing +
                               " is not installed (cups-daemon, cups-client, poppler-utils)");
  }
  PrivateCups cups({{kQueue}}, kQueue);
  if (!cups.error().empty()) {
    std::fprintf(stderr, "FAIL: private CUPS: %s\n", cups.error().c_str());
    return 1;
  }
  QApplication app(argc, argv);
  minasera::ui::InstallFontSubstitutions();
  int status = 0;
  {
    PrintPdfCliTest test(cups);
    status = QTest::qExec(&test, argc, argv);
  }
  return status;
}

#include "print_pdf_cli_test.moc"
