#pragma once

#include <cups/cups.h>

#include <QByteArrayView>
#include <QString>

#include "printing/cups/deadline.h"
#include "printing/cups/waiting_windows.h"
#include "printing/print_trouble.h"

namespace minasera::printing {

// A connection of our own to the print service this process is pointed at
// (cupsServer(): CUPS_SERVER, client.conf, or the local daemon), on which
// every wait ends at the deadline: the connect, each request and each
// write, within about 50 ms of it. libcups's own default connection waits a
// minute or more on a service that has stopped answering; nothing of ours
// uses it.
//
// While a wait lasts longer than a moment the application shows the busy
// pointer and the windows go on repainting (user input stays queued until
// the wait is over).
class CupsConnection {
 public:
  explicit CupsConnection(PrintDeadline deadline);
  virtual ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // Null when the service could not be reached; FailureTrouble() says why.
  http_t* http() const { return http_; }
  PrintDeadline deadline() const { return deadline_; }
  // Moves the deadline on to later, never back.
  void ExtendTo(PrintDeadline later);
  // A lost connection made anew, within the deadline, for what must still
  // be said (the cancel of a job); false when the service cannot be
  // reached. What was left unanswered on the old one is given up.
  bool Reopen();
  // A request ran into the deadline.
  bool timedOut() const { return timedOut_; }
  // The service was never reached, or a request got no answer (the service
  // went away or ran into the deadline): whatever was sent last may still
  // sit unread on the service's side, so nothing more is asked here.
  bool lost() const { return http_ == nullptr || lost_; }

  // Sends request, which it takes, with document (a print job's data) after
  // it, and returns the service's answer (free it with ippDelete), null when
  // none came. On a lost connection nothing is sent and the answer is null
  // at once. Unlike libcups's own request calls, which wait a second for a
  // "100 Continue" before they write, no wait here outlasts the deadline.
  // A service that asks for authentication is answered as libcups does.
  ipp_t* Ask(ipp_t* request, QByteArrayView document = {});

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
  // One POST of request and document; the answer, or null.
  ipp_t* Post(ipp_t* request, QByteArrayView document);
  // What is left of the bound for a connect, at least a millisecond.
  int MsecLeft() const;
  // The silence after which the deadline is looked at again: the tending
  // interval, or less as the deadline nears.
  void SetPoll();

  PrintDeadline deadline_;
  http_t* http_ = nullptr;
  QString connectWords_;
  bool timedOut_ = false;
  bool lost_ = false;
  WaitingWindows waiting_;
};

}  // namespace minasera::printing
