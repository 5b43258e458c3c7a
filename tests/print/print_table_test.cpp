// Printtable and the graph print through the recording layer: which calls,
// in which order, at which places.
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QtTest>

#include "printing/page/print_graph.h"
#include "printing/page/print_table.h"
#include "tests/print/core_page.h"
#include "tests/print/recording_layer.h"
#include "ui/fonts.h"

using minasera::printing::Printgraph;
using minasera::printing::Printtable;
using minasera::printing::TablePage;
using minasera::printing::testing::CorePage;
using minasera::printing::testing::RecordingLayer;
using minasera::printing::testing::SeparatorPageAfter;

namespace {

const QString kFace = QStringLiteral("ＭＳ Ｐゴシック");

// The title line of 東京(羽田) in 2013 as the printed page shows it.
const QString kHanedaTitle2013 = QStringLiteral(
    "2013年  ミナセラ    【RJTT  東京(羽田)】     35 33 12 N   139 46 52 E    ELV=21    "
    "EH=MSL+15    ⊿H=-6");

// The calendar's month lengths in a common year, January to December.
constexpr int kCommonYearDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Sunrise and sunset of each date of station's year as minasera-table
// writes them ("2013-01-01" gives {"0650", "1639"}); empty when the tool
// cannot be run.
QMap<QString, QStringList> ToolTimes(const QString& station, int year) {
  const QByteArray tool = qgetenv("MINASERA_TABLE");
  QMap<QString, QStringList> times;
  if (tool.isEmpty()) {
    return times;
  }
  QProcess table;
  table.start(QString::fromLocal8Bit(tool), {station, QString::number(year)});
  if (!table.waitForFinished(10000) || table.exitCode() != 0) {
    return times;
  }
  const QStringList lines =
      QString::fromUtf8(table.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines.mid(1)) {
    const QStringList f = line.split(u',');
    if (f.size() == 3) {
      times.insert(f[0], {f[1], f[2]});
    }
  }
  return times;
}

// The texts printed at Y = y, in printing order.
std::vector<RecordingLayer::Printed> AtY(const RecordingLayer& layer, float y) {
  std::vector<RecordingLayer::Printed> row;
  for (const auto& p : layer.printed) {
    if (p.y == y) {
      row.push_back(p);
    }
  }
  return row;
}

}  // namespace

class PrintTableTest : public QObject {
  Q_OBJECT

 private slots:
  void setupComesFirstAndEndDocLast();
  void titleLine_data();
  void titleLine();
  void monthNamesStandAboveTheirSunriseColumns();
  void ruleUnderTheMonths();
  void everyCellAtItsPlace();
  void commonYearLeavesMissingDaysEmpty();
  void pageAfterSeparatorHasNoTimes();
  void graphPrintIsTheImageAlone();
};

void PrintTableTest::setupComesFirstAndEndDocLast() {
  RecordingLayer layer;
  const TablePage page = CorePage("東京(羽田)", 2013);
  Printtable(layer, page);

  const QStringList expected = {
      QStringLiteral("PaperSize 9"),
      QStringLiteral("Orientation 2"),
      QStringLiteral("FontSize 12"),
      QStringLiteral("FontName ") + kFace,
      QStringLiteral("FontSize 12"),
      QStringLiteral("FontName ") + kFace,
      QStringLiteral("CurrentX 200"),
      QStringLiteral("CurrentY 100"),
      QStringLiteral("FontSize 14"),
      QStringLiteral("FontBold true"),
      QStringLiteral("Print ") + kHanedaTitle2013,
      QStringLiteral("FontSize 9"),
      QStringLiteral("FontBold false"),
  };
  QCOMPARE(layer.calls.mid(0, expected.size()), expected);
  QCOMPARE(layer.calls.last(), QStringLiteral("EndDoc"));
  QCOMPARE(layer.calls.count(QStringLiteral("EndDoc")), 1);
  QVERIFY(layer.images.empty());

  // Title 14 pt bold; everything after it 9 pt regular in the same face.
  QCOMPARE(layer.printed.front().size, 14.0f);
  QVERIFY(layer.printed.front().bold);
  for (std::size_t i = 1; i < layer.printed.size(); ++i) {
    const auto& p = layer.printed[i];
    QVERIFY2(p.size == 9.0f && !p.bold && p.font == kFace, qPrintable(p.text));
  }
  // Title, 12 month names, the rule, 31 rows of 36 cells.
  QCOMPARE(layer.printed.size(), std::size_t{1 + 12 + 1 + 31 * 36});
}

void PrintTableTest::titleLine_data() {
  QTest::addColumn<QString>("station");
  QTest::addColumn<QString>("title");
  QTest::addRow("with indicator")
      << QStringLiteral("東京(羽田)")
      << QStringLiteral(
             "2013年  ミナセラ    【RJTT  東京(羽田)】     35 33 12 N   "
             "139 46 52 E    ELV=21    EH=MSL+15    ⊿H=-6");
  QTest::addRow("without indicator")
      << QStringLiteral("枕崎")
      << QStringLiteral(
             "2013年  ミナセラ    【枕崎】     31 15 58 N   130 21 23 E    ELV=171    "
             "EH=MSL+15    ⊿H=-156");
  QTest::addRow("fractional elevation")
      << QStringLiteral("薩摩硫黄島")
      << QStringLiteral(
             "2013年  ミナセラ    【薩摩硫黄島】     30 47 04 N   130 16 14 E    ELV=337.6    "
             "EH=MSL+15    ⊿H=-323");
}

void PrintTableTest::titleLine() {
  QFETCH(QString, station);
  QFETCH(QString, title);
  RecordingLayer layer;
  Printtable(layer, CorePage(station.toStdString(), 2013));
  QVERIFY(!layer.printed.empty());
  const auto& first = layer.printed.front();
  QCOMPARE(first.text, title);
  QCOMPARE(first.x, 200.0f);
  QCOMPARE(first.y, 100.0f);
}

void PrintTableTest::monthNamesStandAboveTheirSunriseColumns() {
  RecordingLayer layer;
  Printtable(layer, CorePage("東京(羽田)", 2013));
  const auto months = AtY(layer, 850);
  const QStringList names = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
  QCOMPARE(months.size(), std::size_t{12});
  for (int i = 0; i < 12; ++i) {
    QCOMPARE(months[i].text, names[i]);
    QCOMPARE(months[i].x, static_cast<float>(640 + 1320 * i));
  }
  QCOMPARE(months.back().x, 15160.0f);
}

void PrintTableTest::ruleUnderTheMonths() {
  RecordingLayer layer;
  Printtable(layer, CorePage("東京(羽田)", 2013));
  const auto rule = AtY(layer, 1050);
  QCOMPARE(rule.size(), std::size_t{1});
  QCOMPARE(rule[0].x, 200.0f);
  QCOMPARE(rule[0].text, QString(179, QLatin1Char('-')));
}

void PrintTableTest::everyCellAtItsPlace() {
  // The texts expected come from outside the page: the day numbers, the
  // calendar's month lengths, and the times minasera-table gives.
  const QMap<QString, QStringList> times = ToolTimes(QStringLiteral("東京(羽田)"), 2013);
  QVERIFY2(times.size() == 365, "MINASERA_TABLE must name the built minasera-table");
  RecordingLayer layer;
  Printtable(layer, CorePage("東京(羽田)", 2013));
  // Cells follow title, months and rule, row by row, left to right.
  std::size_t i = 14;
  for (int r = 1; r < 32; ++r) {
    for (int c = 0; c < 36; ++c, ++i) {
      const int month = (c + 2) / 3;
      QString expected;
      if (c == 0) {
        expected = QString::number(r);
      } else if (c % 3 != 0 && r <= kCommonYearDays[month - 1]) {
        const QString date = QStringLiteral("2013-%1-%2")
                                 .arg(month, 2, 10, QLatin1Char('0'))
                                 .arg(r, 2, 10, QLatin1Char('0'));
        expected = times.value(date).value(c % 3 == 1 ? 0 : 1);
      }
      const auto& p = layer.printed.at(i);
      QCOMPARE(p.x, static_cast<float>(440 * c + 200));
      QCOMPARE(p.y, static_cast<float>(330 * r + 920));
      QVERIFY2(p.text == expected, qPrintable(QStringLiteral("row %1 column %2: printed \"%3\", "
                                                             "expected \"%4\"")
                                                  .arg(r)
                                                  .arg(c)
                                                  .arg(p.text, expected)));
    }
  }
  const auto day31 = AtY(layer, 11150);
  QCOMPARE(day31.back().x, 15600.0f);
}

void PrintTableTest::commonYearLeavesMissingDaysEmpty() {
  RecordingLayer layer;
  Printtable(layer, CorePage("東京(羽田)", 2013));
  auto cell = [&](int r, int c) { return AtY(layer, 330.0f * r + 920).at(c).text; };
  for (int day : {29, 30, 31}) {
    QCOMPARE(cell(day, 4), QString());  // February
    QCOMPARE(cell(day, 5), QString());
  }
  for (int month : {4, 6, 9, 11}) {
    QCOMPARE(cell(31, 3 * month - 2), QString());
    QCOMPARE(cell(31, 3 * month - 1), QString());
    QCOMPARE(cell(30, 3 * month - 2).size(), 4);
  }
  QCOMPARE(cell(28, 4).size(), 4);
}

void PrintTableTest::pageAfterSeparatorHasNoTimes() {
  RecordingLayer layer;
  Printtable(layer, SeparatorPageAfter("東京(羽田)", 2013));
  QCOMPARE(layer.printed.front().text,
           QStringLiteral("2013年  ミナセラ    【RJTT  ---】     35 33 12 N   139 46 52 E    "
                          "ELV=21    EH=MSL+15    ⊿H=-6"));
  QCOMPARE(AtY(layer, 850).size(), std::size_t{12});
  QCOMPARE(AtY(layer, 1050).size(), std::size_t{1});
  for (int r = 1; r < 32; ++r) {
    const auto row = AtY(layer, 330.0f * r + 920);
    QCOMPARE(row.size(), std::size_t{36});
    QCOMPARE(row[0].text, QString::number(r));
    for (int c = 1; c < 36; ++c) {
      QVERIFY2(row[c].text.isEmpty(), qPrintable(row[c].text));
    }
  }
  QCOMPARE(layer.calls.last(), QStringLiteral("EndDoc"));
}

void PrintTableTest::graphPrintIsTheImageAlone() {
  RecordingLayer layer;
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  Printgraph(layer, image);
  QCOMPARE(layer.calls, QStringList({QStringLiteral("PaperSize 9"), QStringLiteral("Orientation 2"),
                                     QStringLiteral("PrintImage 400x200")}));
  QVERIFY(layer.printed.empty());
  QCOMPARE(layer.images.size(), std::size_t{1});
  QCOMPARE(layer.images[0], image);
}

// Printtable makes a page only where a face prints it legibly, which needs
// the fonts of a GUI application and the program's font mapping.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  minasera::ui::InstallFontSubstitutions();
  PrintTableTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "print_table_test.moc"
