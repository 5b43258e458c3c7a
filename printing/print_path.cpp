#include "printing/print_path.h"

#include <QWidget>
#include <optional>

#include "printing/cups_queue.h"
#include "printing/current_printer.h"
#include "printing/print_graph.h"
#include "printing/print_report.h"
#include "printing/print_table.h"
#include "printing/printer_select.h"
#include "printing/qt_printer_layer.h"
#include "ui/sub.h"

namespace minasera::printing {

namespace {

// Caption and pointer of the printing state, put back however printing ends.
class BusyGuard {
 public:
  explicit BusyGuard(PrintHost& host) : host_(host) {
    host_.setBusy(true);
    host_.setPrintCaption(QStringLiteral("印刷中"));
  }
  ~BusyGuard() {
    host_.setPrintCaption(QStringLiteral("印　刷"));
    host_.setBusy(false);
  }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  PrintHost& host_;
};

// Prints the view in front on the current printer; the notice to show, if any.
std::optional<PrintNotice> PrintView(PrintHost& host) {
  const QString printer = CurrentPrinterName();
  const QueueState queue = CheckQueue(printer);
  if (!queue.exists || !queue.accepting) {
    return PrintNotice{PrintNotice::Kind::Failed, printer, queue.reason};
  }
  QtPrinterLayer layer(printer);
  const PrintOutcome outcome = host.currentTab() == 0
                                   ? Printtable(layer, host.tablePage())
                                   : Printgraph(layer, host.window()->grab().toImage());
  if (outcome.status == PrintOutcome::Status::Failed) {
    return PrintNotice{PrintNotice::Kind::Failed, printer, outcome.reason};
  }
  if (queue.stopped) {
    return PrintNotice{PrintNotice::Kind::Held, printer, queue.reason};
  }
  return std::nullopt;
}

}  // namespace

void RunPrintPath(PrintHost& host) {
  sub::PrintOk = false;
  ShowPrinterSelect(host.window());
  if (!sub::PrintOk) {
    return;
  }
  std::optional<PrintNotice> notice;
  {
    BusyGuard busy(host);
    notice = PrintView(host);
  }
  // Told once the window is idle again, so the box does not sit under an
  // hourglass.
  if (notice) {
    ReportPrint(host.window(), *notice);
  }
}

}  // namespace minasera::printing
