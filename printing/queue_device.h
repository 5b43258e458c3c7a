#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "printing/cups/deadline.h"
#include "printing/print_trouble.h"

namespace minasera::printing {

struct QueueDevice {
  // Null when the queue is not installed or the service did not answer
  // in time; trouble says which.
  std::unique_ptr<QPrinter> printer;
  PrintTrouble trouble = PrintTrouble::None;
};

// A high-resolution QPrinter on the named queue, with the queue's paper,
// margins and duplex, ready by the deadline or not at all.
//
// Qt reads those from the service on libcups's default connection, which
// waits minutes on a service that stopped answering, and a QPrinter asks
// for the default queue as soon as it is made. So the printer is made on a
// thread of its own while this one waits, with the windows repainting, up
// to the deadline; a thread still waiting then is left to finish by itself
// and drops what it made.
QueueDevice OpenQueueDevice(const QString& name, PrintDeadline deadline);

}  // namespace minasera::printing
