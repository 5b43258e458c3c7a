// The face the table prints in, in the sessions our users run (LANG=C.UTF-8
// and ja_JP.UTF-8), with the Japanese faces installed and with none of
// them: the page's digits are half an em, or no page is made and the user
// is told which face and package are missing.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "printing/page/pdf_printer_layer.h"
#include "printing/page/print_face.h"
#include "printing/page/print_table.h"
#include "tests/print/core_page.h"
#include "tests/print/pdf_text.h"
#include "tests/print/private_cups.h"
#include "tests/support/session_rows.h"
#include "ui/fonts.h"

using namespace minasera::printing;
using namespace minasera::printing::testing;
using minasera::testing::DejaVuOnlyFontConfig;
using minasera::testing::kSessionLocales;
using minasera::testing::SessionEnvironment;

namespace {

// What fonts-ipafont-gothic installs: the half-em face and its
// proportional sibling.
const char* const kIpaGothicFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// The one face the "DejaVu only" rows leave to fontconfig. main checks for it up front because
// those rows mean nothing without it.
const char* const kDejaVuFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Em size in points that the digits are measured against; a half-em digit is therefore 4.5 pt
// wide.
constexpr double kBodyPoints = 9;

// Both tests take their rows from here, so the in-process print and the tool are held to the same
// sessions. Each locale yields two rows: "C.UTF-8", for example, gives one with japaneseFaces true
// and one named "C.UTF-8, DejaVu only" with it false.
void AddSessionRows() {
  QTest::addColumn<QString>("lang");
  QTest::addColumn<bool>("japaneseFaces");
  for (const char* lang : kSessionLocales) {
    QTest::addRow("%s", lang) << QString::fromLatin1(lang) << true;
  }
  for (const char* lang : kSessionLocales) {
    QTest::addRow("%s, DejaVu only", lang) << QString::fromLatin1(lang) << false;
  }
}

QString Joined(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& n : names) {
    list << QString::fromStdString(n);
  }
  return list.join(QStringLiteral(", "));
}

// DejaVuOnlyFontConfig with an element fontconfig does not know, about
// which it writes a warning on standard error at its start.
QString WarnedDejaVuOnlyFontConfig() {
  static std::unique_ptr<QTemporaryDir> dir;
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    QFile plain(DejaVuOnlyFontConfig());
    QFile conf(dir->filePath(QStringLiteral("fonts.conf")));
    if (!plain.open(QIODevice::ReadOnly) || !conf.open(QIODevice::WriteOnly)) {
      qFatal("cannot write %s", qPrintable(conf.fileName()));
    }
    conf.write(plain.readAll().replace("</fontconfig>", "  <bogus/>\n</fontconfig>"));
  }
  return dir->filePath(QStringLiteral("fonts.conf"));
}

SessionEnvironment SessionOf(const QString& lang, bool japaneseFaces, bool fontWarning = false) {
  SessionEnvironment env{{QStringLiteral("LANG"), lang}};
  if (!japaneseFaces) {
    env.insert(QStringLiteral("FONTCONFIG_FILE"),
               fontWarning ? WarnedDejaVuOnlyFontConfig() : DejaVuOnlyFontConfig());
  }
  return env;
}

struct Run {
  int status = -1;
  QByteArray out;
  QString err;
};

// Runs program with args in the session.
Run RunInSession(const QString& program, const QStringList& args,
                 const SessionEnvironment& session) {
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANGUAGE", "FC_LANG"}) {
    env.remove(QString::fromLatin1(name));
  }
  for (auto it = session.begin(); it != session.end(); ++it) {
    env.insert(it.key(), it.value());
  }
  run.setProcessEnvironment(env);
  run.start(program, args);
  if (!run.waitForFinished(60000)) {
    return {-1, {}, QStringLiteral("did not finish: ") + run.errorString()};
  }
  return {run.exitCode(), run.readAllStandardOutput(),
          QString::fromUtf8(run.readAllStandardError())};
}

}  // namespace

class PrintFaceTest : public QObject {
  Q_OBJECT

 private slots:
  void tablePrintsInAHalfEmFace_data() { AddSessionRows(); }
  void tablePrintsInAHalfEmFace();
  void toolSaysWhichFaceIsMissing_data();
  void toolSaysWhichFaceIsMissing();
};

void PrintFaceTest::tablePrintsInAHalfEmFace() {
  QFETCH(QString, lang);
  QFETCH(bool, japaneseFaces);
  // The row's environment is given ahead of PrintFace and the print below, since the face they
  // find depends on it.
  MINASERA_RUN_ROW_IN(SessionOf(lang, japaneseFaces));

  const QString family = QString::fromUtf8(minasera::ui::kPGothic);
  const std::optional<QString> face = PrintFace(family);
  const TablePage page = CorePage("東京(羽田)", 2013);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  PrintOutcome outcome;
  {
    // The inner scope destroys the layer before the file is closed and read back, so anything it
    // writes while being destroyed still finds an open device.
    PdfPrinterLayer layer(&file);
    outcome = Printtable(layer, page);
  }
  file.close();

  if (!japaneseFaces) {
    // value_or keeps the message valid when no face was found, which is the expected case here.
    QVERIFY2(!face, qPrintable(face.value_or(QString())));
    QCOMPARE(outcome.status, PrintOutcome::Status::Failed);
    QCOMPARE(outcome.trouble, PrintTrouble::NoPrintFace);
    // Opening the file above already created it, so the check is that it stayed empty, not that it
    // is absent.
    QCOMPARE(QFileInfo(path).size(), 0);
    return;
  }
  QVERIFY2(face, "no face chosen");
  QCOMPARE(outcome.status, PrintOutcome::Status::Sent);
  // The page is set in the half-em face alone, title line included.
  const std::vector<std::string> fonts = PdfFontNames(path.toStdString());
  // Comparing the whole list also fails the page if a second font joins the expected one.
  QVERIFY2(fonts == std::vector<std::string>{"IPAGothic"}, qPrintable(Joined(fonts)));

  // Every character of the 31 rows is a digit of a day or a time, each as
  // wide on paper as half the 9-pt em.
  const std::vector<PdfPage> pages = ReadPdf(path.toStdString());
  QCOMPARE(pages.size(), std::size_t{1});
  // For 2013, with 365 days, the total must come to 9 + 44 + 2920 = 2973, so a dropped or doubled
  // digit shows even if every width is right.
  int digits = 0;
  for (const PdfChar& c : pages[0].chars) {
    // Characters with a smaller y than the first row, such as the title, are neither measured nor
    // counted. The 0.3 pt slack keeps row digits that land marginally short of the limit.
    if (c.y < PointsY(1250) - 0.3) {
      continue;
    }
    // Accepts widths between 4.45 and 4.55 pt. A proportional face would give digits of other
    // widths and fail here.
    QVERIFY2(std::abs(c.width - kBodyPoints / 2) < 0.05,
             qPrintable(QStringLiteral("%1 at (%2, %3) is %4 pt wide")
                            .arg(c.ch)
                            .arg(c.x)
                            .arg(c.y)
                            .arg(c.width)));
    ++digits;
  }
  // 9 + 22 two-digit days, and 365 days of two four-digit times.
  QCOMPARE(digits, 9 + 22 * 2 + 365 * 2 * 4);
}

void PrintFaceTest::toolSaysWhichFaceIsMissing_data() {
  QTest::addColumn<QString>("lang");
  QTest::addColumn<bool>("japaneseFaces");
  QTest::addColumn<bool>("fontWarning");
  for (const char* lang : kSessionLocales) {
    QTest::addRow("%s", lang) << QString::fromLatin1(lang) << true << false;
  }
  for (const char* lang : kSessionLocales) {
    QTest::addRow("%s, DejaVu only", lang) << QString::fromLatin1(lang) << false << false;
  }
  // fontconfig's warning on the helper's standard error goes before the
  // helper's own message, which must still be the one passed on.
  for (const char* lang : kSessionLocales) {
    QTest::addRow("%s, DejaVu only, a font warning", lang)
        << QString::fromLatin1(lang) << false << true;
  }
}

void PrintFaceTest::toolSaysWhichFaceIsMissing() {
  QFETCH(QString, lang);
  QFETCH(bool, japaneseFaces);
  QFETCH(bool, fontWarning);
  const QString tool = qEnvironmentVariable("MINASERA_TABLE");
  QVERIFY2(!tool.isEmpty(), "MINASERA_TABLE names no minasera-table");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("haneda.pdf"));
  const SessionEnvironment session = SessionOf(lang, japaneseFaces, fontWarning);
  const QStringList args = {QStringLiteral("RJTT"), QStringLiteral("2013")};

  if (fontWarning) {
    // The row's premise: the helper itself writes the warning first.
    const QString helper = QFileInfo(tool).dir().filePath(QStringLiteral("minasera-table-pdf"));
    const Run made =
        RunInSession(helper, {QStringLiteral("東京(羽田)"), QStringLiteral("2013")}, session);
    const QString& said = made.err;
    QCOMPARE(made.status, 1);
    QVERIFY2(said.startsWith(QStringLiteral("Fontconfig warning")) &&
                 said.contains(QStringLiteral("\nminasera-table-pdf: no Japanese face")),
             qPrintable(said));
  }
  const Run run = RunInSession(tool, QStringList{QStringLiteral("--pdf"), path} + args, session);
  const QString& err = run.err;
  QVERIFY(run.out.isEmpty());

  if (japaneseFaces) {
    QVERIFY2(run.status == 0, qPrintable(err));
    const std::vector<std::string> fonts = PdfFontNames(path.toStdString());
    QVERIFY2(fonts == std::vector<std::string>{"IPAGothic"}, qPrintable(Joined(fonts)));
    return;
  }
  QCOMPARE(run.status, 1);
  QVERIFY2(err.count(u'\n') == 1 && err.endsWith(u'\n'), qPrintable(err));
  QVERIFY2(err.startsWith(QStringLiteral("minasera-table: ")), qPrintable(err));
  QVERIFY2(err.contains(QStringLiteral("IPAGothic")), qPrintable(err));
  QVERIFY2(err.contains(QStringLiteral("fonts-ipafont-gothic")), qPrintable(err));
  QVERIFY2(!QFile::exists(path), "a page was written all the same");
  QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

int main(int argc, char** argv) {
  // Runs before the application object exists, so a machine lacking either font reports a missing
  // prerequisite instead of failing rows.
  for (const char* file : {kIpaGothicFile, kDejaVuFile}) {
    if (!QFile::exists(QString::fromLatin1(file))) {
      return PrerequisiteMissing(std::string(file) +
                                 " is missing (fonts-ipafont-gothic, fonts-dejavu-core)");
    }
  }
  QGuiApplication app(argc, argv);
  minasera::ui::InstallFontSubstitutions();
  PrintFaceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "print_face_test.moc"
