#pragma once

#include <QString>
#include <functional>

#include "printing/print_trouble.h"

class QWidget;

namespace minasera::printing {

// What the user is told when the print system did not simply print.
struct PrintNotice {
  enum class Kind {
    Failed,  // nothing was printed
    Held,    // the job waits in a stopped queue, or until it is released
  };
  Kind kind = Kind::Failed;
  QString printer;  // device name of the queue concerned; empty before one was chosen
  QString reason;   // the print service's own words, may be empty
  PrintTrouble trouble = PrintTrouble::None;
};

// The sentence a user is told for a trouble, Japanese then English on one
// line; empty for None and Other, which have no words of our own.
QString TroubleSentence(PrintTrouble trouble);

// The message shown for a notice: names the printer, says what happened
// (a held notice with JobHeld says the job waits to be released, any
// other that the printer is stopped) and, when known, why: "理由: " with
// the trouble's sentence, and the service's own words on the line below.
QString NoticeText(const PrintNotice& notice);

// Shows the notice to the user. By default a modal message box over
// parent; a program or test may put its own reporter in place. An empty
// reporter restores the message box. Returns the one replaced.
using PrintReporter = std::function<void(QWidget* parent, const PrintNotice& notice)>;
PrintReporter SetPrintReporter(PrintReporter reporter);
void ReportPrint(QWidget* parent, const PrintNotice& notice);

}  // namespace minasera::printing
