#pragma once

#include <QString>

#include "printing/print_notice.h"
#include "printing/print_trouble.h"

// Everything printing says to the user, in one place: the captions of the
// print button and the printer chooser, the messages of a print that did
// not simply print, and our own words where the print service gives none.
// Captions are UTF-8. Words only: this knows neither the print service
// nor the page, and both take their words from here.
namespace minasera::printing {

// The main window's print button cmd(0), idle and while a print runs.
inline constexpr const char* kPrintCaption = "印　刷";
inline constexpr const char* kPrintingCaption = "印刷中";

// The printer chooser: its title, its buttons and its one entry when the
// print service lists no printer.
inline constexpr const char* kChooserTitle = " プリンター選択";
inline constexpr const char* kChooserPrintCaption = "印刷";
inline constexpr const char* kChooserCancelCaption = "キャンセル";
inline constexpr const char* kChooserCloseCaption = "閉じる";
inline constexpr const char* kNoPrinterEntry = " 利用可能なプリンターがありません";

// The title of the message box of a print notice.
inline constexpr const char* kNoticeCaption = " 印刷";

// The sentence a user is told for a trouble, Japanese then English on one
// line; empty for None and Other, which have no words of our own.
QString TroubleSentence(PrintTrouble trouble);

// The message shown for a notice: names the printer, says what happened
// (a held notice with JobHeld says the job waits to be released, any
// other that the printer is stopped; a failure with no job that nothing
// was printed, one with a job names it, and says that it may still print
// where it could not be cancelled) and, when known, why: "理由: " with the
// trouble's sentence, and the service's own words on the line below.
QString NoticeText(const PrintNotice& notice);

// True for words that say nothing went wrong, in the session's language:
// after some broken connections libcups leaves strerror(0) behind ("Success",
// and "成功です" in a Japanese session), and a success status's name
// ("successful-ok") is no reason either. Such words never explain a failure.
bool SaysNoError(const QString& words);

// The one face with half-width digits a Debian desktop reliably has, and
// its package (page/print_face.h says why the page needs one); named to the
// user when no such face is installed.
inline constexpr const char* kHalfEmFace = "IPAGothic";
inline constexpr const char* kHalfEmFacePackage = "fonts-ipafont-gothic";

// Why a page cannot be made, for a command line: one line in English that
// names kHalfEmFace and its package. The window says it with
// PrintTrouble::NoPrintFace.
QString NoPrintFaceWords();

// Our own words for a reason, in English as the service's are, where the
// service gives none.
QString NoPrinterChosenWords();
QString PageNotWrittenWords();
QString PdfNotStartedWords();
QString PdfNotCompletedWords();
QString TextsStillOpenWords();
// How the service gave up a job it had taken.
enum class JobEnd { Stopped, Canceled, Aborted };
QString JobEndedWords(int jobId, JobEnd end);
QString NoJobStateWords(int jobId);
QString JobStateWords(int jobId, int state);

}  // namespace minasera::printing
