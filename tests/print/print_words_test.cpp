// What a print notice says in the user's session: words that mean nothing
// went wrong, in the session's own language, never stand as the reason of a
// failure.
#include <QCoreApplication>
#include <QtTest>
#include <cstring>

#include "printing/print_report.h"
#include "printing/print_words.h"
#include "tests/support/session_rows.h"

using namespace minasera::printing;
using minasera::testing::SessionEnvironment;

class PrintWordsTest : public QObject {
  Q_OBJECT

 private slots:
  void successIsNoReason_data();
  void successIsNoReason();
  void failureSaysWhatBecameOfTheJob_data();
  void failureSaysWhatBecameOfTheJob();
};

void PrintWordsTest::successIsNoReason_data() {
  QTest::addColumn<QString>("lang");
  QTest::addColumn<bool>("japanese");  // the C library speaks Japanese in the row
  QTest::addRow("C.UTF-8") << QStringLiteral("C.UTF-8") << false;
  QTest::addRow("ja_JP.UTF-8") << QStringLiteral("ja_JP.UTF-8") << true;
}

void PrintWordsTest::successIsNoReason() {
  QFETCH(QString, lang);
  QFETCH(bool, japanese);
  SessionEnvironment env{{QStringLiteral("LANG"), lang}};
  if (japanese) {
    const QString dir = minasera::testing::JapaneseLocaleDir();
    if (dir.isEmpty()) {
      const char* why = "localedef cannot build ja_JP.UTF-8 (package locales)";
      if (qgetenv("CI") == "true") {
        QFAIL(why);
      }
      QSKIP(why);
    }
    env.insert(QStringLiteral("LOCPATH"), dir);
  }
  MINASERA_RUN_ROW_IN(env);

  // What libcups leaves behind after a connection broke with errno 0.
  const QString leftOver = QString::fromLocal8Bit(std::strerror(0));
  if (japanese) {
    QVERIFY2(!leftOver.startsWith(QStringLiteral("Success")),
             qPrintable(QStringLiteral("the session is not Japanese: ") + leftOver));
  }
  for (const QString& words : {leftOver, QStringLiteral("successful-ok")}) {
    QVERIFY2(SaysNoError(words), qPrintable(words));
    const PrintNotice notice{PrintNotice::Kind::Failed, QStringLiteral("Office_A"), words,
                             PrintTrouble::Other};
    const QString text = NoticeText(notice);
    QVERIFY2(!text.contains(words), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Office_A")), qPrintable(text));
  }
  // The service's own words of a real failure stay, in any language.
  for (const QString& words :
       {QStringLiteral("Destination \"Office_A\" is not accepting jobs."),
        QStringLiteral("宛先 \"Office_A\" はジョブを受け付けていません。")}) {
    QVERIFY2(!SaysNoError(words), qPrintable(words));
    QVERIFY2(NoticeText({PrintNotice::Kind::Failed, QStringLiteral("Office_A"), words,
                         PrintTrouble::NotAccepting})
                 .contains(words),
             qPrintable(words));
  }
}

void PrintWordsTest::failureSaysWhatBecameOfTheJob_data() {
  QTest::addColumn<QString>("printer");
  QTest::addColumn<int>("job");  // 0: the service gave the job no number
  QTest::addColumn<bool>("mayStillPrint");
  QTest::addRow("no job") << QStringLiteral("Office_A") << 0 << false;
  QTest::addRow("job cancelled or ended") << QStringLiteral("Office_A") << 17 << false;
  QTest::addRow("job not cancelled") << QStringLiteral("Office_A") << 9 << true;
  // A queue whose name reads like a place holder keeps its name.
  QTest::newRow("name with %2") << QStringLiteral("Q%2") << 9 << true;
}

void PrintWordsTest::failureSaysWhatBecameOfTheJob() {
  // "Nothing was printed" is said only where no job was made; a job is
  // named by its number, and one that could not be cancelled is said to
  // be one that may still print.
  QFETCH(QString, printer);
  QFETCH(int, job);
  QFETCH(bool, mayStillPrint);
  PrintNotice notice{PrintNotice::Kind::Failed, printer, QStringLiteral("the server's words"),
                     PrintTrouble::ServerNotAnswering};
  notice.job = job;
  notice.mayStillPrint = mayStillPrint;
  const QString text = NoticeText(notice);
  QVERIFY2(text.contains(QStringLiteral("「%1」").arg(printer)), qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("\"%1\"").arg(printer)), qPrintable(text));
  QCOMPARE(text.contains(QStringLiteral("何も印刷されていません")), job == 0);
  QCOMPARE(text.contains(QStringLiteral("nothing was printed")), false);
  const QString number = QStringLiteral("ジョブ %1").arg(job);
  QCOMPARE(text.contains(number), job > 0);
  QCOMPARE(text.contains(QStringLiteral("job %1").arg(job)), job > 0);
  QCOMPARE(text.contains(QStringLiteral("まだ印刷されるかもしれません")), mayStillPrint);
  QCOMPARE(text.contains(QStringLiteral("may still print")), mayStillPrint);
  // Why, below: the user's sentence and the service's words.
  QVERIFY2(text.contains(QStringLiteral("理由: 印刷サーバーが応答しません")), qPrintable(text));
  QVERIFY2(text.endsWith(QStringLiteral("\nthe server's words")), qPrintable(text));
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  PrintWordsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "print_words_test.moc"
