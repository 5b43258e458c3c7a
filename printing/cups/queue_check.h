#pragma once

#include <QString>

#include "printing/cups/connection.h"
#include "printing/print_trouble.h"

namespace minasera::printing {

// What the print service says about one queue, asked just before printing.
struct QueueState {
  bool exists = false;     // the service knows the queue
  bool accepting = false;  // it takes new jobs
  bool stopped = false;    // it takes jobs but holds them until resumed
  // Why it is missing, refusing or stopped (PrinterRemoved, NotAccepting,
  // QueueStopped, or the server's own trouble), else None.
  PrintTrouble trouble = PrintTrouble::None;
  QString reason;  // the service's own words for it, may be empty
  // The queue's printer-state-message as it reads now, whatever the
  // state; may be empty.
  QString message;
};

// Asks the print service over connection. An empty name is no queue (the
// service would otherwise answer for its default). When the service cannot
// be reached or does not answer in time the queue counts as missing, with
// ServerNotRunning or ServerNotAnswering.
QueueState CheckQueue(CupsConnection& connection, const QString& deviceName);

// The IPP URI of a queue on the service this process talks to.
QByteArray QueueUri(const QString& deviceName);

}  // namespace minasera::printing
