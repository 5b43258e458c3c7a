#pragma once

#include <QString>

#include "printing/table_page.h"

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
void RunPrintPath(PrintHost& host);

}  // namespace minasera::printing
