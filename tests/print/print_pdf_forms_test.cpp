// minasera-table --pdf of a place and in UTC, read back with poppler and set
// beside the station's page of the same year, character by character: the
// title names the place by its coordinates where the station stood, a UTC
// page says UTC, carries the note and shows every time as UTC HHMM; all
// else stands where it stood.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "tests/print/pdf_text.h"
#include "tests/print/private_cups.h"

using namespace minasera::printing::testing;

namespace {

constexpr double kSamePlace = 0.01;  // points

// The title's top and the note's, in points (print_table.h gives their
// twips).
const double kTitleTop = PointsY(100);
const double kNoteTop = PointsY(500);

QString WithoutBlanks(QString text) {
  return text.remove(u' ');
}

// minasera-table --pdf FILE args... into dir; the page, or none on failure.
std::vector<PdfPage> ToolPage(const QStringList& args, const QString& dir) {
  const QString tool = qEnvironmentVariable("MINASERA_TABLE");
  if (tool.isEmpty()) {
    qWarning("MINASERA_TABLE names no minasera-table");
    return {};
  }
  static int n = 0;
  const QString file = dir + QStringLiteral("/page%1.pdf").arg(++n);
  QProcess p;
  p.start(tool, QStringList{QStringLiteral("--pdf"), file} + args);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    qWarning("minasera-table --pdf %s failed: %s", qPrintable(args.join(u' ')),
             p.readAllStandardError().constData());
    return {};
  }
  return ReadPdf(file.toStdString());
}

// The characters of the page below its title (and note), in order.
std::vector<PdfChar> Body(const PdfPage& page, double below) {
  std::vector<PdfChar> body;
  for (const PdfChar& c : page.chars) {
    if (c.y > below + 1) {
      body.push_back(c);
    }
  }
  return body;
}

// The first difference between two runs of characters, or empty.
QString Difference(const std::vector<PdfChar>& a, const std::vector<PdfChar>& b) {
  if (a.size() != b.size()) {
    return QStringLiteral("%1 characters against %2").arg(a.size()).arg(b.size());
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].ch != b[i].ch || std::abs(a[i].x - b[i].x) > kSamePlace ||
        std::abs(a[i].y - b[i].y) > kSamePlace || std::abs(a[i].width - b[i].width) > kSamePlace) {
      return QStringLiteral("character %1: '%2' at (%3, %4) against '%5' at (%6, %7)")
          .arg(i)
          .arg(a[i].ch)
          .arg(a[i].x)
          .arg(a[i].y)
          .arg(b[i].ch)
          .arg(b[i].x)
          .arg(b[i].y);
    }
  }
  return {};
}

// A JST HHMM as the HHMM of its UTC instant, nine hours earlier.
QString UtcHhmm(const QString& jst) {
  const int minutes = jst.left(2).toInt() * 60 + jst.mid(2).toInt();
  const int utc = ((minutes - 9 * 60) % 1440 + 1440) % 1440;
  return QStringLiteral("%1%2").arg(utc / 60, 2, 10, QChar(u'0')).arg(utc % 60, 2, 10, QChar(u'0'));
}

}  // namespace

class PrintPdfFormsTest : public QObject {
  Q_OBJECT

 private slots:
  void placePage_data();
  void placePage();
  void utcPage_data();
  void utcPage();
};

void PrintPdfFormsTest::placePage_data() {
  QTest::addColumn<QString>("at");
  QTest::addColumn<QString>("year");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("station");    // of the same coordinates, or empty
  QTest::addColumn<QStringList>("clock");  // the clock's options, none for JST
  QTest::addRow("Haneda's own coordinates")
      << "35 33 12 N,139 46 52 E"
      << "2013" << QStringLiteral("2013年  ミナセラ    【35 33 12 N   139 46 52 E】") << "RJTT"
      << QStringList{};
  QTest::addRow("阿見's, leap year")
      << "36 01 26 N,140 16 00 E"
      << "2016" << QStringLiteral("2016年  ミナセラ    【36 01 26 N   140 16 00 E】") << "阿見"
      << QStringList{};
  QTest::addRow("decimal degrees, south and west, on a fixed offset")
      << "-35.5,-139.25"
      << "2026" << QStringLiteral("2026年  ミナセラ    【35.5 S   139.25 W】    UTC-09:00") << ""
      << QStringList{"--zone", "UTC-9"};
  QTest::addRow("London on its zone")
      << "51.4775,-0.4614"
      << "2026" << QStringLiteral("2026年  ミナセラ    【51.4775 N   0.4614 W】    Europe/London")
      << "" << QStringList{"--zone", "Europe/London"};
  QTest::addRow("the date line, outside the JST day, in UTC")
      << "0,-179.9"
      << "2026" << QStringLiteral("2026年  ミナセラ    【0 N   179.9 W】    UTC") << ""
      << QStringList{"--utc"};
}

void PrintPdfFormsTest::placePage() {
  QFETCH(QString, at);
  QFETCH(QString, year);
  QFETCH(QString, title);
  QFETCH(QString, station);
  QFETCH(QStringList, clock);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const std::vector<PdfPage> place =
      ToolPage(clock + QStringList{QStringLiteral("--at"), at, year}, dir.path());
  QCOMPARE(place.size(), std::size_t{1});
  QCOMPARE(qRound(place[0].width), 842);
  QCOMPARE(qRound(place[0].height), 595);
  QCOMPARE(LineAt(place[0], kTitleTop), WithoutBlanks(title));
  QVERIFY2(place[0].chars.size() > 179 + 31 + 730 * 4, "the page is not the table page");
  if (station.isEmpty()) {
    return;
  }
  // The same coordinates as the station: the same page below the title.
  const std::vector<PdfPage> page = ToolPage({station, year}, dir.path());
  QCOMPARE(page.size(), std::size_t{1});
  QVERIFY(LineAt(page[0], kTitleTop) != LineAt(place[0], kTitleTop));
  const QString difference = Difference(Body(place[0], kTitleTop), Body(page[0], kTitleTop));
  QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void PrintPdfFormsTest::utcPage_data() {
  QTest::addColumn<QStringList>("where");  // STATION, or --at LAT,LON
  QTest::addColumn<QString>("year");
  QTest::addRow("Haneda, common year") << QStringList{"RJTT"} << "2013";
  QTest::addRow("館山(H), leap year") << QStringList{"館山(H)"} << "2016";
  QTest::addRow("a place") << QStringList{"--at", "35 37 48 N,139 46 30 E"} << "2026";
}

void PrintPdfFormsTest::utcPage() {
  QFETCH(QStringList, where);
  QFETCH(QString, year);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const std::vector<PdfPage> jst = ToolPage(where + QStringList{year}, dir.path());
  const std::vector<PdfPage> utc =
      ToolPage(QStringList{QStringLiteral("--utc")} + where + QStringList{year}, dir.path());
  QCOMPARE(jst.size(), std::size_t{1});
  QCOMPARE(utc.size(), std::size_t{1});
  QCOMPARE(LineAt(utc[0], kTitleTop), LineAt(jst[0], kTitleTop) + QStringLiteral("UTC"));
  QCOMPARE(LineAt(utc[0], kNoteTop),
           WithoutBlanks(QStringLiteral(
               "Times in UTC, rows by JST date: a time before 0900 JST, as every sunrise in "
               "Japan, belongs to the previous UTC day.")));
  QVERIFY(LineAt(jst[0], kNoteTop).isEmpty());

  // Month names, rule and day numbers where they were; every time cell the
  // UTC HHMM of the JST page's, an empty cell empty.
  const std::vector<PdfChar> jstBody = Body(jst[0], kNoteTop);
  const std::vector<PdfChar> utcBody = Body(utc[0], kNoteTop);
  QCOMPARE(utcBody.size(), jstBody.size());
  int times = 0;
  for (int r = 1; r <= 31; ++r) {
    const double y = PointsY(330 * r + 920);
    const int digits = r < 10 ? 1 : 2;
    QCOMPARE(TextAt(utc[0], PointsX(200), y, digits), QString::number(r));
    QCOMPARE(TextAt(jst[0], PointsX(200), y, digits), QString::number(r));
    for (int m = 1; m <= 12; ++m) {
      for (const int c : {3 * m - 2, 3 * m - 1}) {
        const double x = PointsX(440 * c + 200);
        const QString was = TextAt(jst[0], x, y, 4);
        const QString is = TextAt(utc[0], x, y, 4);
        QCOMPARE(is, was.isEmpty() ? QString() : UtcHhmm(was));
        times += !was.isEmpty();
      }
    }
  }
  QVERIFY2(times >= 730, qPrintable(QStringLiteral("%1 times on the page").arg(times)));
}

int main(int argc, char** argv) {
  if (const std::string missing = MissingProgram({"pdffonts"}); !missing.empty()) {
    return PrerequisiteMissing(missing + " is not installed (poppler-utils)");
  }
  QCoreApplication app(argc, argv);
  PrintPdfFormsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "print_pdf_forms_test.moc"
