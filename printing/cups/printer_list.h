#pragma once

#include <QString>
#include <QStringList>

#include "printing/print_trouble.h"

namespace minasera::printing {

class CupsConnection;

// The installed printers as the print service lists them.
struct PrinterList {
  // Device names (queue names, "queue/instance" for an instance of the
  // user's lpoptions) sorted by name with case ignored, the order the
  // service gives and Qt's printer list shows.
  QStringList names;
  // The default printer: LPDEST, PRINTER, lpoptions, else the service's.
  // Empty when there is none.
  QString defaultName;
  // None, ServerNotRunning (names then empty, as with no printer) or
  // ServerNotAnswering (nothing came back within the bound).
  PrintTrouble trouble = PrintTrouble::None;
  QString words;  // the service's own words for a trouble, may be empty
};

// Asks the print service over connection, waiting no longer than its
// deadline in all.
PrinterList ListPrinters(CupsConnection& connection);

}  // namespace minasera::printing
