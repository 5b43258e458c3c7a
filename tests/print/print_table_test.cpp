// Printtable and the graph print through the recording layer: which calls,
// in which order, at which places.
#include <QGuiApplication>
#include <QImage>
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
      QStringLiteral("Print ") + minasera::printing::TitleLineOf(page),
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
  RecordingLayer layer;
  const TablePage page = CorePage("東京(羽田)", 2013);
  Printtable(layer, page);
  // Cells follow title, months and rule, row by row, left to right.
  std::size_t i = 14;
  for (int r = 1; r < 32; ++r) {
    for (int c = 0; c < 36; ++c, ++i) {
      const auto& p = layer.printed.at(i);
      QCOMPARE(p.x, static_cast<float>(440 * c + 200));
      QCOMPARE(p.y, static_cast<float>(330 * r + 920));
      QCOMPARE(p.text, page.text(r, c));
    }
  }
  const auto day1 = AtY(layer, 1250);
  const auto day31 = AtY(layer, 11150);
  QCOMPARE(day1.front().text, QStringLiteral("1"));
  QCOMPARE(day1.front().x, 200.0f);
  QCOMPARE(day31.front().text, QStringLiteral("31"));
  QCOMPARE(day31.back().x, 15600.0f);
  // 2013-01-01 at Tokyo, as minasera-table gives it.
  QCOMPARE(day1[1].text, QStringLiteral("0650"));
  QCOMPARE(day1[2].text, QStringLiteral("1639"));
  QCOMPARE(day1[2].x, 1080.0f);
  QCOMPARE(day1[3].text, QString());  // January's spacer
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
