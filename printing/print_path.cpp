#include "printing/print_path.h"

#include <QBuffer>
#include <QWidget>

#include "printing/cups/connection.h"
#include "printing/cups/job.h"
#include "printing/cups/printer_list.h"
#include "printing/cups/queue_check.h"
#include "printing/page/pdf_printer_layer.h"
#include "printing/page/print_graph.h"
#include "printing/page/print_table.h"
#include "printing/print_words.h"
#include "printing/printer_select.h"
#include "stations/program_name.h"

namespace minasera::printing {

namespace {

// Caption and pointer of the printing state, put back however printing ends.
class BusyGuard {
 public:
  explicit BusyGuard(PrintHost& host) : host_(host) {
    host_.setBusy(true);
    host_.setPrintCaption(QString::fromUtf8(kPrintingCaption));
  }
  ~BusyGuard() {
    host_.setPrintCaption(QString::fromUtf8(kPrintCaption));
    host_.setBusy(false);
  }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  PrintHost& host_;
};

// What Qt's CUPS engine sent with a page: the sheet the page was drawn on
// and the queue's sides.
JobSettings SettingsFor(const PageDrawing& drawn, const QueueState& queue) {
  const QPageLayout layout = drawn.Layout(queue.paper, PdfPrinterLayer::kPdfMarginPt);
  JobSettings settings;
  settings.title = QString::fromUtf8(stations::kProgramName);
  settings.media = layout.pageSize().key().toUtf8();
  settings.sides = queue.sides;
  settings.landscape = layout.orientation() == QPageLayout::Landscape;
  return settings;
}

// Checks the queue, draws the view in front and sends it, all on
// connection; the notice to show, if any.
std::optional<PrintNotice> PrintView(PrintHost& host, const PrintService& service,
                                     CupsConnection& connection, const QString& printer) {
  const QueueState queue = CheckQueue(connection, printer, QueueDetail::Paper);
  if (!queue.exists || !queue.accepting) {
    return PrintNotice{PrintNotice::Kind::Failed, printer, queue.reason, queue.trouble};
  }
  QBuffer page;
  page.open(QIODevice::WriteOnly);
  const std::unique_ptr<PrinterLayer> layer = service.makePage(&page, queue.paper);
  PrintOutcome outcome = host.currentTab() == 0
                             ? Printtable(*layer, host.tablePage())
                             : Printgraph(*layer, host.window()->grab().toImage());
  if (outcome.status == PrintOutcome::Status::Sent) {
    outcome = SubmitPdfJob(connection, printer, page.data(), SettingsFor(layer->drawing(), queue),
                           queue, service.jobHook);
  }
  if (outcome.status == PrintOutcome::Status::Failed) {
    return PrintNotice{PrintNotice::Kind::Failed, printer,     outcome.reason,
                       outcome.trouble,           outcome.job, outcome.mayStillPrint};
  }
  if (outcome.status == PrintOutcome::Status::Held) {
    return PrintNotice{PrintNotice::Kind::Held, printer, outcome.reason, outcome.trouble};
  }
  return std::nullopt;
}

}  // namespace

void RunPrintPath(PrintHost& host, const PrintService& service) {
  PrinterList listed;
  {
    // Closed before the chooser opens: the user may keep it open for long.
    const std::unique_ptr<CupsConnection> connection = service.connect(service.NewDeadline());
    listed = ListPrinters(*connection);
  }
  if (listed.trouble == PrintTrouble::ServerNotAnswering) {
    service.report(host.window(),
                   PrintNotice{PrintNotice::Kind::Failed, QString(), listed.words, listed.trouble});
    return;
  }
  const std::optional<QString> printer =
      ShowPrinterSelect(host.window(), listed, host.lastPrinter, service.colors);
  if (!printer) {
    return;
  }
  // Kept whether or not the service still has that queue: printing on the
  // previous printer would put the page where the user did not ask for it,
  // and the print reports the queue as gone.
  host.lastPrinter = printer;
  std::optional<PrintNotice> notice;
  {
    BusyGuard busy(host);
    // The bound counts from here: the time in the chooser is the user's.
    const std::unique_ptr<CupsConnection> connection = service.connect(service.NewDeadline());
    notice = PrintView(host, service, *connection, *printer);
  }
  // Told once the window is idle again, so the box does not sit under an
  // hourglass.
  if (notice) {
    service.report(host.window(), *notice);
  }
}

}  // namespace minasera::printing
