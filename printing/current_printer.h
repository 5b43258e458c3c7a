#pragma once

#include <QString>

namespace minasera::printing {

// The application's current printer, by device name (the print queue's
// name). Until one is chosen it is the system's default printer, read
// afresh on each call: empty when there is none. The choice lives as long
// as the program and is kept even when the queue disappears later; the
// print path then reports it as gone.
QString CurrentPrinterName();
void SetCurrentPrinterName(const QString& deviceName);

// Back to following the system default, as at start-up.
void ForgetCurrentPrinter();

}  // namespace minasera::printing
