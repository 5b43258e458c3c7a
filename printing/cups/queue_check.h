#pragma once

#include <QByteArray>
#include <QString>

#include "printing/cups/connection.h"
#include "printing/page/paper_layout.h"
#include "printing/print_trouble.h"

namespace minasera::printing {

// What the print service says about one queue.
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
  // With QueueDetail::Paper: what the queue prints on, and the sides its
  // jobs take by default (queue_attributes.h); else A4, no margins and
  // one-sided.
  PaperLayout paper;
  QByteArray sides = QByteArrayLiteral("one-sided");
};

// What CheckQueue asks for: the queue's state alone, as a followed job's
// every look does, or its paper and sides as well, as a print does before
// it draws its page. Either is one request.
enum class QueueDetail { State, Paper };

// Asks the print service over connection. An empty name is no queue (the
// service would otherwise answer for its default). When the service cannot
// be reached or does not answer in time the queue counts as missing, with
// ServerNotRunning or ServerNotAnswering.
QueueState CheckQueue(CupsConnection& connection, const QString& deviceName,
                      QueueDetail detail = QueueDetail::State);

// The IPP URI of a queue on the service this process talks to.
QByteArray QueueUri(const QString& deviceName);

}  // namespace minasera::printing
