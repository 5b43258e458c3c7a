// What one look at a taken job decides, for every IPP job state, within the
// short while the window follows the job and after it.
#include <QtTest>

#include "printing/cups/job_verdict.h"

using namespace minasera::printing;

namespace {

// The expected verdict: -1 while the job is still to be followed, else a
// PrintOutcome::Status.
constexpr int kFollow = -1;
// Statuses are cast to int so that they can share the verdict column with kFollow.
constexpr int kSent = int(PrintOutcome::Status::Sent);
constexpr int kHeld = int(PrintOutcome::Status::Held);
constexpr int kFailed = int(PrintOutcome::Status::Failed);

// IPP job-state numbers (RFC 8011, 5.3.7), written out here rather than
// taken from the code under test.
constexpr int kNoState = 0;  // the answer carried none
// The known states run from 3 to 9 without a gap, so the rows for 2 and 10 below try the nearest
// number on either side.
constexpr int kPending = 3, kPendingHeld = 4, kProcessing = 5, kProcessingStopped = 6;
constexpr int kCanceled = 7, kAborted = 8, kCompleted = 9;

}  // namespace

// Qt Test pairs the two slots by the _data suffix: verdict_data() fills the table once, then
// verdict() runs anew for each row. The rows share no state, so their order carries no meaning.
class JobVerdictTest : public QObject {
  Q_OBJECT

 private slots:
  void verdict_data();
  void verdict();
};

// A row must stream ten values in the order of these columns. The two bools side by side, like the
// three strings, have the same type, so swapping them raises no type error and silently tests
// another case.
void JobVerdictTest::verdict_data() {
  QTest::addColumn<int>("state");  // kNoState for none
  QTest::addColumn<bool>("forgotten");
  QTest::addColumn<bool>("queueStopped");
  QTest::addColumn<QString>("jobMessage");
  QTest::addColumn<QString>("queueMessage");
  QTest::addColumn<QString>("eventText");
  QTest::addColumn<bool>("over");  // the follow-up while has ended
  QTest::addColumn<int>("verdict");
  QTest::addColumn<int>("trouble");
  QTest::addColumn<QStringList>("reason");  // words the reason holds; empty: no reason at all

  // These locals are expected troubles. In particular queueStopped here is a PrintTrouble number
  // for the trouble column, not the bool column of the same name.
  const int none = int(PrintTrouble::None);
  const int jobHeld = int(PrintTrouble::JobHeld);
  const int queueStopped = int(PrintTrouble::QueueStopped);
  const int jobStopped = int(PrintTrouble::JobStopped);
  const int notConfirmed = int(PrintTrouble::JobNotConfirmed);
  const QString n;  // no words
  const QStringList noReason;

  // Each situation is tried both during and after the follow-up. The end of the while changes the
  // verdict just for jobs still on their way; a finished, held or failed job is judged the same at
  // either time.
  for (const bool over : {false, true}) {
    const char* when = over ? "over" : "within";
    // A job that is merely unfinished when the while ends counts as sent, without trouble or
    // reason. So a processing job gives -1 within the while and kSent after it.
    const int waiting = over ? kSent : kFollow;
    QTest::addRow("pending, %s", when)
        << kPending << false << false << n << n << n << over << waiting << none << noReason;
    QTest::addRow("processing, %s", when)
        << kProcessing << false << false << n << n << n << over << waiting << none << noReason;
    // A stopped queue does not count against a job already processing; the same flag on a pending
    // job makes it held, as a row below shows.
    QTest::addRow("processing in a stopped queue, %s", when)
        << kProcessing << false << true << n << n << n << over << waiting << none << noReason;
    QTest::addRow("completed, %s", when)
        << kCompleted << false << false << n << n << n << over << kSent << none << noReason;
    // Here the missing state means success, because the service has dropped a job it no longer
    // keeps. The "no state" row differs from this one in the forgotten flag alone and must fail.
    QTest::addRow("forgotten by a service without job history, %s", when)
        << kNoState << true << false << n << n << n << over << kSent << none << noReason;
    // Held is decided at once, even within the while. With no words from the job or the queue the
    // reason stays empty rather than being made up.
    QTest::addRow("held, %s", when)
        << kPendingHeld << false << false << n << n << n << over << kHeld << jobHeld << noReason;
    // A paused queue keeps its jobs pending: held, in the queue's words.
    QTest::addRow("pending in a stopped queue, %s", when)
        << kPending << false << true << n << QStringLiteral("paused by the admin") << n << over
        << kHeld << queueStopped << QStringList{"paused by the admin"};
    // A stopped job is a failure at the first look and is not followed further in the hope that it
    // resumes.
    QTest::addRow("stopped, %s", when)
        << kProcessingStopped << false << false << QStringLiteral("Unable to open device") << n << n
        << over << kFailed << jobStopped << QStringList{"Unable to open device"};
    QTest::addRow("canceled, %s", when)
        << kCanceled << false << false << n << QStringLiteral("Printer on fire") << n << over
        << kFailed << jobStopped << QStringList{"Printer on fire"};
    QTest::addRow("aborted, %s", when)
        << kAborted << false << false << n << n
        << QStringLiteral("Job aborted due to filter errors") << over << kFailed << jobStopped
        << QStringList{"Job aborted due to filter errors"};
    // 12 is the job id that verdict() sets, so the reason has to name the job when the service
    // gave no state for it.
    QTest::addRow("no state, %s", when) << kNoState << false << false << n << n << n << over
                                        << kFailed << notConfirmed << QStringList{"12"};
    QTest::addRow("state 2, not an IPP one, %s", when)
        << 2 << false << false << n << n << n << over << kFailed << notConfirmed
        << QStringList{"12", "2"};
    // The id 12 does not contain "10", so this row passes only if the reason quotes the unknown
    // state too.
    QTest::addRow("state 10, not an IPP one, %s", when)
        << 10 << false << false << n << n << n << over << kFailed << notConfirmed
        << QStringList{"12", "10"};
  }

  // Whose words explain a held job or a failure.
  QTest::addRow("held, in the job's words")
      << kPendingHeld << false << false << QStringLiteral("the device is broken")
      << QStringLiteral("queue words") << n << false << kHeld << jobHeld
      << QStringList{"the device is broken"};
  // The queue's words serve as the fallback although the queue itself is not stopped.
  QTest::addRow("held, in the queue's words")
      << kPendingHeld << false << false << n << QStringLiteral("queue words") << n << false << kHeld
      << jobHeld << QStringList{"queue words"};
  QTest::addRow("stopped: the job's words before the queue's and the event's")
      << kProcessingStopped << false << false << QStringLiteral("job words")
      << QStringLiteral("queue words") << QStringLiteral("event words") << false << kFailed
      << jobStopped << QStringList{"job words"};
  // A job message of blanks alone counts as no message, so the choice moves on to the queue's
  // words.
  QTest::addRow("stopped: the queue's words before the event's")
      << kProcessingStopped << false << false << QStringLiteral("  ")
      << QStringLiteral("queue words") << QStringLiteral("event words") << false << kFailed
      << jobStopped << QStringList{"queue words"};
  QTest::addRow("stopped: the event's words")
      << kProcessingStopped << false << false << n << n
      << QStringLiteral("Stopping job because the scheduler could not open the output file.")
      << false << kFailed << jobStopped << QStringList{"could not open the output file"};
  // With all three sources empty the reason must be worded by the verdict itself, giving the job's
  // id and what became of it. The words are stems, so "cancel" in the next row accepts "canceled"
  // as well as "cancelled".
  QTest::addRow("stopped, no words of the service's")
      << kProcessingStopped << false << false << n << n << n << false << kFailed << jobStopped
      << QStringList{"12", "stopped"};
  QTest::addRow("canceled, no words of the service's")
      << kCanceled << false << false << n << n << n << false << kFailed << jobStopped
      << QStringList{"12", "cancel"};
  QTest::addRow("aborted, no words of the service's")
      << kAborted << false << false << n << n << n << false << kFailed << jobStopped
      << QStringList{"12", "abort"};
  // Printed says nothing, whatever words lie about.
  QTest::addRow("completed, with words about")
      << kCompleted << false << true << QStringLiteral("job words") << QStringLiteral("queue words")
      << QStringLiteral("event words") << false << kSent << none << noReason;
}

// Builds one look from the row, asks for the verdict and compares status, trouble and reason in
// that order. A failed check leaves the function, so later lines can rely on the earlier ones.
void JobVerdictTest::verdict() {
  QFETCH(int, state);
  QFETCH(bool, forgotten);
  QFETCH(bool, queueStopped);
  QFETCH(QString, jobMessage);
  QFETCH(QString, queueMessage);
  QFETCH(QString, eventText);
  QFETCH(bool, over);
  QFETCH(int, verdict);
  QFETCH(int, trouble);
  QFETCH(QStringList, reason);

  JobLook look;
  look.jobId = 12;
  // For kNoState the field keeps its default, since storing 0 would present it as a number the
  // service had answered.
  if (state != kNoState) {
    look.state = state;
  }
  look.forgotten = forgotten;
  look.queueStopped = queueStopped;
  look.jobMessage = jobMessage;
  look.queueMessage = queueMessage;
  look.eventText = eventText;
  const std::optional<PrintOutcome> outcome =
      JobVerdict(look, over ? FollowUp::Over : FollowUp::Within);

  // An empty outcome means "keep following" and is mapped to -1, so one comparison covers both
  // whether there is a verdict and which one.
  QCOMPARE(outcome ? int(outcome->status) : kFollow, verdict);
  // Without an outcome there is nothing to dereference below; the trouble and reason columns of
  // such rows are not looked at.
  if (!outcome) {
    return;
  }
  QCOMPARE(int(outcome->trouble), trouble);
  // An empty list needs its own check, because the loop below would run zero times and let any
  // reason pass.
  if (reason.isEmpty()) {
    QVERIFY2(outcome->reason.isEmpty(), qPrintable(outcome->reason));
  }
  for (const QString& words : reason) {
    QVERIFY2(outcome->reason.contains(words, Qt::CaseInsensitive),
             qPrintable(QStringLiteral("reason \"%1\" lacks \"%2\"").arg(outcome->reason, words)));
  }
}

// No application object is created: the verdict is computed from the look alone and needs no event
// loop.
QTEST_APPLESS_MAIN(JobVerdictTest)

#include "job_verdict_test.moc"
