#include "printing/cups/printer_list.h"

#include <cups/cups.h>

#include "printing/cups/connection.h"

namespace minasera::printing {

PrinterList ListPrinters(CupsConnection& connection) {
  PrinterList list;
  if (connection.http() == nullptr) {
    list.trouble = PrintTrouble::ServerNotRunning;
    return list;
  }
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(connection.http(), &dests);
  const IppAnswer answer = CupsConnection::FromLibcups();
  if (connection.timedOut()) {
    // Whatever came back is partial; a list the service did not finish
    // must not be offered.
    cupsFreeDests(count, dests);
    list.trouble = PrintTrouble::ServerNotAnswering;
    list.words = answer.words;
    return list;
  }
  for (int i = 0; i < count; ++i) {
    QString name = QString::fromLocal8Bit(dests[i].name);
    if (dests[i].instance != nullptr) {
      name += u'/' + QString::fromLocal8Bit(dests[i].instance);
    }
    if (dests[i].is_default != 0 && list.defaultName.isEmpty()) {
      list.defaultName = name;
    }
    list.names << name;
  }
  cupsFreeDests(count, dests);
  return list;
}

}  // namespace minasera::printing
