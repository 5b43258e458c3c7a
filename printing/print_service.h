#pragma once

#include <QIODevice>
#include <chrono>
#include <functional>
#include <memory>

#include "printing/cups/connection.h"
#include "printing/cups/deadline.h"
#include "printing/cups/job.h"
#include "printing/page/paper_layout.h"
#include "printing/page/printer_layer.h"
#include "printing/print_report.h"
#include "ui/sub.h"

namespace minasera::printing {

// The printer layer a print draws its page through, for the queue's paper;
// page is open for writing, and what the layer writes to it is sent to the
// queue.
using PrinterLayerFactory =
    std::function<std::unique_ptr<PrinterLayer>(QIODevice* page, const PaperLayout& paper)>;

// Makes a connection to the print service whose waits end at deadline.
using ConnectionMaker = std::function<std::unique_ptr<CupsConnection>(PrintDeadline deadline)>;

// Everything a print talks through, handed to it (RunPrintPath) instead of
// kept in the process: the window holds one, and a test builds its own.
// Default-constructed, it is the window's: the real print service, a bound
// of kPrintServiceBound from steady_clock's now, message boxes and a
// PdfPrinterLayer; the colours are the main window's to give (empty until
// then).
struct PrintService {
  PrintService();

  // Each exchange's connection: the chooser's list, then the print's.
  ConnectionMaker connect;
  // How long one exchange may keep the user waiting, and the clock its
  // deadline is counted from.
  std::chrono::milliseconds bound = kPrintServiceBound;
  std::function<PrintDeadline()> clock;
  // Told of each step of the job a print sends (SubmitPdfJob); none by
  // default.
  JobHook jobHook;
  // Tells the user of a notice; by default ShowPrintNotice.
  PrintReporter report;
  // Draws the page; by default a PdfPrinterLayer for the queue's paper.
  PrinterLayerFactory makePage;
  // The printer chooser's buttons under the pointer and not, as the main
  // window has them (sub::Colors).
  sub::Colors colors;

  // A deadline bound from the clock's now.
  PrintDeadline NewDeadline() const { return clock() + bound; }
};

}  // namespace minasera::printing
