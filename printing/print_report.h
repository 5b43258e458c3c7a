#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace minasera::printing {

// What the user is told when the print system did not simply print.
struct PrintNotice {
  enum class Kind {
    Failed,  // nothing was printed
    Held,    // the job waits in a stopped queue
  };
  Kind kind = Kind::Failed;
  QString printer;  // device name of the queue concerned
  QString reason;   // the print service's own words, may be empty
};

// The message shown for a notice: names the printer, says what happened
// and, when known, why.
QString NoticeText(const PrintNotice& notice);

// Shows the notice to the user. By default a modal message box over
// parent; a program or test may put its own reporter in place. An empty
// reporter restores the message box. Returns the one replaced.
using PrintReporter = std::function<void(QWidget* parent, const PrintNotice& notice)>;
PrintReporter SetPrintReporter(PrintReporter reporter);
void ReportPrint(QWidget* parent, const PrintNotice& notice);

}  // namespace minasera::printing
