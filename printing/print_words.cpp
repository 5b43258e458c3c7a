#include "printing/print_words.h"

#include <QStringList>
#include <cstring>

namespace minasera::printing {

QString TroubleSentence(PrintTrouble trouble) {
  switch (trouble) {
    case PrintTrouble::ServerNotRunning:
      return QStringLiteral("印刷サーバーが動いていません。The print server is not running.");
    case PrintTrouble::ServerNotAnswering:
      return QStringLiteral("印刷サーバーが応答しません。The print server does not answer.");
    case PrintTrouble::PrinterRemoved:
      return QStringLiteral("このプリンターは削除されています。The printer has been removed.");
    case PrintTrouble::NotAccepting:
      return QStringLiteral("このプリンターは印刷を受け付けていません。") +
             QStringLiteral("The printer does not accept jobs.");
    case PrintTrouble::QueueStopped:
      return QStringLiteral("このプリンターは停止しています。The printer is stopped.");
    case PrintTrouble::JobNotConfirmed:
      return QStringLiteral("印刷サーバーが印刷の受け付けを確認できませんでした。") +
             QStringLiteral("The print server did not confirm the job.");
    case PrintTrouble::JobHeld:
      return QStringLiteral("印刷サーバーが印刷データを保留しています。") +
             QStringLiteral("The print server holds the job.");
    case PrintTrouble::JobStopped:
      return QStringLiteral("印刷サーバーが印刷を中止しました。The print server stopped the job.");
    case PrintTrouble::NoPrintFace:
      return QStringLiteral(
                 "表を読める形で印刷するフォント %1 がありません。"
                 "パッケージ %2 をインストールしてください。"
                 "No Japanese face with half-width digits (%1) is installed: "
                 "install the package %2.")
          .arg(QLatin1String(kHalfEmFace), QLatin1String(kHalfEmFacePackage));
    case PrintTrouble::None:
    case PrintTrouble::Other:
      break;
  }
  return {};
}

bool SaysNoError(const QString& words) {
  const QString w = words.trimmed();
  return w.startsWith(QStringLiteral("success"), Qt::CaseInsensitive) ||
         w == QString::fromLocal8Bit(std::strerror(0)).trimmed();
}

QString NoticeText(const PrintNotice& notice) {
  QString text;
  if (notice.printer.isEmpty()) {
    text = QStringLiteral("プリンターの一覧を取得できませんでした。何も印刷されていません。\n") +
           QStringLiteral("The printers could not be listed; nothing was printed.");
  } else if (notice.kind == PrintNotice::Kind::Held && notice.trouble == PrintTrouble::JobHeld) {
    // The printer itself may be working: only this job waits.
    text = QStringLiteral("プリンター「%1」の印刷データは保留されています。") +
           QStringLiteral("保留が解除されるまで印刷されません。\n") +
           QStringLiteral("The job on \"%1\" is held until it is released.");
  } else if (notice.kind == PrintNotice::Kind::Held) {
    text = QStringLiteral("プリンター「%1」は停止しています。") +
           QStringLiteral("印刷データはプリンターが再開されるまで保留されます。\n") +
           QStringLiteral("The job is held until the printer is resumed.");
  } else if (notice.job > 0 && notice.mayStillPrint) {
    // The service has the job and may print it once it acts again: saying
    // that nothing was printed could be untrue, and the user needs its
    // number to find it.
    text = QStringLiteral("プリンター「%1」での印刷を確認できませんでした。") +
           QStringLiteral("ジョブ %2 を取り消せなかったため、まだ印刷されるかもしれません。\n") +
           QStringLiteral("Printing on \"%1\" was not confirmed; job %2 could not be ") +
           QStringLiteral("cancelled and may still print.");
  } else if (notice.job > 0) {
    text = QStringLiteral("プリンター「%1」で印刷できませんでした（ジョブ %2）。\n") +
           QStringLiteral("Printing on \"%1\" failed (job %2).");
  } else {
    text = QStringLiteral("プリンター「%1」で印刷できませんでした。何も印刷されていません。\n") +
           QStringLiteral("Printing on \"%1\" failed.");
  }
  if (!notice.printer.isEmpty()) {
    text = notice.job > 0 && notice.kind == PrintNotice::Kind::Failed
               ? text.arg(notice.printer, QString::number(notice.job))
               : text.arg(notice.printer);
  }
  QStringList why;
  if (const QString sentence = TroubleSentence(notice.trouble); !sentence.isEmpty()) {
    why << sentence;
  }
  // A failure is never explained with words that read as success, which
  // is what libcups has left behind after some broken connections.
  if (!notice.reason.isEmpty() && !SaysNoError(notice.reason)) {
    why << notice.reason;
  }
  if (!why.isEmpty()) {
    text += QStringLiteral("\n\n理由: ") + why.join(u'\n');
  }
  return text;
}

QString NoPrintFaceWords() {
  return QStringLiteral(
             "no Japanese face with half-width digits (%1) is installed, so the table "
             "cannot print legibly: install the package %2")
      .arg(QLatin1String(kHalfEmFace), QLatin1String(kHalfEmFacePackage));
}

QString NoPrinterChosenWords() {
  return QStringLiteral("no printer chosen");
}

QString PageNotWrittenWords() {
  return QStringLiteral("the page was not written");
}

QString PdfNotStartedWords() {
  return QStringLiteral("the PDF document could not be started");
}

QString PdfNotCompletedWords() {
  return QStringLiteral("the PDF document could not be completed");
}

QString TextsStillOpenWords() {
  return QStringLiteral("a document of texts is still open");
}

QString JobEndedWords(int jobId, JobEnd end) {
  switch (end) {
    case JobEnd::Stopped:
      return QStringLiteral("job %1 stopped").arg(jobId);
    case JobEnd::Canceled:
      return QStringLiteral("job %1 was canceled").arg(jobId);
    case JobEnd::Aborted:
      break;
  }
  return QStringLiteral("job %1 was aborted").arg(jobId);
}

QString NoJobStateWords(int jobId) {
  return QStringLiteral("the answer to job %1 gives no job state").arg(jobId);
}

QString JobStateWords(int jobId, int state) {
  return QStringLiteral("job %1 is in state %2").arg(jobId).arg(state);
}

}  // namespace minasera::printing
