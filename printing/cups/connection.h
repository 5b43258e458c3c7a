#pragma once

#include <cups/cups.h>

#include <QString>

#include "printing/cups/deadline.h"
#include "printing/cups/waiting_windows.h"
#include "printing/print_trouble.h"

namespace minasera::printing {

// A connection of our own to the print service this process is pointed at
// (cupsServer(): CUPS_SERVER, client.conf, or the local daemon), on which
// every wait ends at the deadline: the connect, each request and each
// write. libcups's own default connection waits a minute or more on a
// service that has stopped answering, and Qt's printer calls use that one.
//
// While a wait lasts longer than a moment the application shows the busy
// pointer and the windows go on repainting (user input stays queued until
// the wait is over).
class CupsConnection {
 public:
  explicit CupsConnection(PrintDeadline deadline);
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // Null when the service could not be reached; trouble() says why.
  http_t* http() const { return http_; }
  PrintDeadline deadline() const { return deadline_; }
  // A request ran into the deadline.
  bool timedOut() const { return timedOut_; }

  // After a request on this connection failed (no response, or an IPP
  // status above the successful ones): what the user is told. A response
  // status of client-error-not-found means the queue is unknown; answered
  // is false when no response came back at all.
  PrintTrouble FailureTrouble(bool answered) const;
  // The words for the last failure on this connection: the system's for a
  // failed connect ("Connection refused"), else the service's for the last
  // failed request of this thread. Empty when there are none worth
  // showing: texts that read as success ("successful-ok", "Success") are
  // never passed on.
  QString FailureWords() const;

 private:
  static int KeepWaiting(http_t* http, void* self);

  PrintDeadline deadline_;
  http_t* http_ = nullptr;
  QString connectWords_;
  bool timedOut_ = false;
  WaitingWindows waiting_;
};

}  // namespace minasera::printing
