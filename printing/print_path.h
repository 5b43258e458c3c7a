#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "printing/cups/deadline.h"
#include "printing/page/printer_layer.h"
#include "printing/page/table_page.h"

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
  // Caption of the print button cmd(0): "印刷中" while printing, "印　刷" after.
  virtual void setPrintCaption(const QString& caption) = 0;
  // Hourglass pointer (true) or the default pointer (false) on the window.
  virtual void setBusy(bool busy) = 0;
  // The page Printtable prints, read at the moment of printing.
  virtual TablePage tablePage() const = 0;
};

// The print path of cmd Click, index 0: PrintOk cleared, the printer
// chooser shown modally, then the table page or the window's image printed
// on the chosen printer. Failures of the print system are reported in a
// message box; caption and pointer are restored in every case.
//
// The waits on the print service are bounded (PrintServiceBound): the
// chooser's list is one exchange, the queue's check and the job after the
// chooser closed share another. When the service does not answer the list,
// the chooser is not shown and the user is told so; nothing is printed.
void RunPrintPath(PrintHost& host);

// The printer layer a print goes through; by default a QtPrinterLayer on
// the queue, with the print's deadline. A test may put its own in place;
// an empty factory restores the default. Returns the one replaced.
using PrinterLayerFactory =
    std::function<std::unique_ptr<PrinterLayer>(const QString& deviceName, PrintDeadline deadline)>;
PrinterLayerFactory SetPrinterLayerFactory(PrinterLayerFactory factory);

}  // namespace minasera::printing
