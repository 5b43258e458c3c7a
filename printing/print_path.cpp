#include "printing/print_path.h"

#include <QWidget>
#include <optional>
#include <utility>

#include "printing/cups/queue_check.h"
#include "printing/current_printer.h"
#include "printing/page/print_graph.h"
#include "printing/page/print_table.h"
#include "printing/print_report.h"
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

std::unique_ptr<PrinterLayer> QtLayer(const QString& deviceName, PrintDeadline deadline) {
  return std::make_unique<QtPrinterLayer>(deviceName, deadline);
}

PrinterLayerFactory& LayerFactory() {
  static PrinterLayerFactory factory = QtLayer;
  return factory;
}

// Prints the view in front on the chosen printer; the notice to show, if any.
std::optional<PrintNotice> PrintView(PrintHost& host) {
  const PrintDeadline deadline = NewPrintDeadline();
  const QString printer = ChosenPrinterName().value_or(QString());
  QueueState queue;
  {
    CupsConnection connection(deadline);
    queue = CheckQueue(connection, printer);
  }
  if (!queue.exists || !queue.accepting) {
    return PrintNotice{PrintNotice::Kind::Failed, printer, queue.reason, queue.trouble};
  }
  const std::unique_ptr<PrinterLayer> layer = LayerFactory()(printer, deadline);
  const PrintOutcome outcome = host.currentTab() == 0
                                   ? Printtable(*layer, host.tablePage())
                                   : Printgraph(*layer, host.window()->grab().toImage());
  if (outcome.status == PrintOutcome::Status::Failed) {
    return PrintNotice{PrintNotice::Kind::Failed, printer, outcome.reason, outcome.trouble};
  }
  if (queue.stopped) {
    return PrintNotice{PrintNotice::Kind::Held, printer, queue.reason, queue.trouble};
  }
  if (outcome.status == PrintOutcome::Status::Held) {
    return PrintNotice{PrintNotice::Kind::Held, printer, outcome.reason, outcome.trouble};
  }
  return std::nullopt;
}

}  // namespace

PrinterLayerFactory SetPrinterLayerFactory(PrinterLayerFactory factory) {
  PrinterLayerFactory previous = std::exchange(LayerFactory(), std::move(factory));
  if (!LayerFactory()) {
    LayerFactory() = QtLayer;
  }
  return previous;
}

void RunPrintPath(PrintHost& host) {
  sub::PrintOk = false;
  const PrinterList listed = ShowPrinterSelect(host.window());
  if (listed.trouble == PrintTrouble::ServerNotAnswering) {
    ReportPrint(host.window(),
                PrintNotice{PrintNotice::Kind::Failed, QString(), listed.words, listed.trouble});
    return;
  }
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
