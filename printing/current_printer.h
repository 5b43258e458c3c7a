#pragma once

#include <QString>
#include <optional>

namespace minasera::printing {

// The application's current printer, by device name (the print queue's
// name). Until one is chosen it is the system's default printer, read
// afresh on each call (ListPrinters): empty when there is none or the
// service does not answer. The choice lives as long
// as the program and is kept even when the queue disappears later; the
// print path then reports it as gone.
QString CurrentPrinterName();
void SetCurrentPrinterName(const QString& deviceName);

// The printer chosen in the chooser, if one was; unlike CurrentPrinterName
// it never asks the print service.
std::optional<QString> ChosenPrinterName();

// Back to following the system default, as at start-up.
void ForgetCurrentPrinter();

}  // namespace minasera::printing
