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

// How a print tells the user of a notice (PrintService::report).
using PrintReporter = std::function<void(QWidget* parent, const PrintNotice& notice)>;

// The window's way: a modal message box over parent with the words of
// NoticeText (print_words.h), a warning for a failure and an information
// for a held job.
void ShowPrintNotice(QWidget* parent, const PrintNotice& notice);

}  // namespace minasera::printing
