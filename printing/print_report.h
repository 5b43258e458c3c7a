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

// Shows the notice to the user. By default a modal message box over
// parent, with the words of NoticeText (print_words.h); a program or test
// may put its own reporter in place. An empty reporter restores the
// message box. Returns the one replaced.
using PrintReporter = std::function<void(QWidget* parent, const PrintNotice& notice)>;
PrintReporter SetPrintReporter(PrintReporter reporter);
void ReportPrint(QWidget* parent, const PrintNotice& notice);

}  // namespace minasera::printing
