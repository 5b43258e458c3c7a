#pragma once

#include <QString>
#include <optional>

#include "printing/page/table_page.h"
#include "printing/print_service.h"

class QWidget;

namespace minasera::printing {

// What the print path needs of the main window.
class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // Parent of the printer chooser; its client area is the printed graph.
  virtual QWidget* window() = 0;
  // Tab in front: 0 table, 1 graph.
  virtual int currentTab() const = 0;
  // Caption of the print button cmd(0): "印刷中" while printing, "印　刷" after
  // (kPrintingCaption, kPrintCaption).
  virtual void setPrintCaption(const QString& caption) = 0;
  // Hourglass pointer (true) or the default pointer (false) on the window.
  virtual void setBusy(bool busy) = 0;
  // The page Printtable prints, read at the moment of printing.
  virtual TablePage tablePage() const = 0;

  // The printer of this window's last print, which the chooser offers first
  // the next time; kept while the window lives (the main window's as long
  // as the program runs), also when the queue disappears later: the print
  // path then reports it as gone. Until a print, the system's default.
  std::optional<QString> lastPrinter;
};

// The print path of cmd Click, index 0, in the order it runs:
//   choose  the printers listed (ListPrinters) and the chooser shown
//           modally with them (ShowPrinterSelect), the last printer first;
//           nothing more when it is cancelled or closed;
//   check   the chosen queue asked whether it exists and takes jobs, and
//           what it prints on (CheckQueue);
//   draw    the table page (Printtable) or the window's image (Printgraph)
//           as a PDF in memory for that paper (service.makePage);
//   send    the PDF handed to the queue as one job (SubmitPdfJob) ...
//   follow  ... which follows the job for a moment;
//   tell    what went wrong, or that the job is held, through
//           service.report once the window is idle again.
// Caption and pointer of the printing state are set from the check to the
// end, and restored in every case.
//
// The print talks to the print service on two connections of its own,
// each made by service.connect: the list is one exchange, bounded by
// service.bound and closed before the chooser shows; the check, the job
// and its follow-up share another, with a bound of their own from the
// moment the chooser closes. When the service does not answer the list in
// time, the chooser is not shown and the user is told so; nothing is
// printed. No call to the print service outlives the print.
void RunPrintPath(PrintHost& host, const PrintService& service);

}  // namespace minasera::printing
