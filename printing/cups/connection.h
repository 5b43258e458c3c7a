#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

#include "printing/cups/deadline.h"
#include "printing/cups/waiting_windows.h"
#include "printing/print_outcome.h"
#include "printing/print_trouble.h"

// libcups's connection and message, by the names its headers give them, so
// that what includes this header needs none of libcups's: only the sources
// of printing/cups/ include those.
typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;

namespace minasera::printing {

// Frees an IPP message (ippDelete).
struct IppFree {
  void operator()(ipp_t* ipp) const;
};
using IppMessage = std::unique_ptr<ipp_t, IppFree>;

// The print service's answer to one request, all a caller reads of it.
struct IppAnswer {
  IppMessage response;  // null when none came
  // The IPP status (ipp_status_t) of the response. With none: libcups's
  // for the exchange that failed (an HTTP refusal, a broken connection),
  // or internal-error where nothing was read.
  int status = 0;
  // The service's words for the status (the response's status-message,
  // else the status's name); with no response, libcups's or the system's
  // for the failure. Empty for a successful status and for words that
  // read as success (SaysNoError).
  QString words;
  // The service said something: a response, or a refusal of the request
  // itself (an HTTP status libcups reads as an IPP error other than
  // internal-error).
  bool answered = false;

  // A response with a successful status.
  bool ok() const;
  ipp_t* get() const { return response.get(); }
};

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

  // Null when the service could not be reached; Failure() says why.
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
  // it, and returns the service's answer. On a lost connection nothing is
  // sent and there is no answer. Unlike libcups's own request calls, which
  // wait a second for a "100 Continue" before they write, no wait here
  // outlasts the deadline. A service that asks for authentication is
  // answered as libcups does.
  IppAnswer Ask(ipp_t* request, QByteArrayView document = {});

  // What the user is told of a request on this connection that got answer
  // and did not succeed (no response, or an IPP status above the
  // successful ones): Failed with the trouble and the words. Not reached,
  // ServerNotRunning with the system's words ("Connection refused"); past
  // the deadline, ServerNotAnswering; no answer at all, ServerNotRunning
  // (the service went away); client-error-not-found, PrinterRemoved;
  // client-error-not-accepting-jobs, NotAccepting; server-error-service-
  // unavailable, ServerNotRunning; any other status, Other.
  PrintOutcome Failure(const IppAnswer& answer) const;
  // The same for a request the connection could not even send, having
  // never been reached or been lost.
  PrintOutcome Failure() const;

  // What libcups says of a request of its own that it has just ended on
  // this thread (cupsGetDests2), or of one of ours that it read no
  // response to: its status and words, no response. To be called at once
  // after that request: libcups keeps them for the thread only until the
  // next.
  static IppAnswer FromLibcups();

 private:
  static int KeepWaiting(http_t* http, void* self);
  // One POST of request and document; the answer.
  IppAnswer Post(ipp_t* request, QByteArrayView document);
  // The answer when the exchange broke off before a response was read.
  IppAnswer BrokenOff() const;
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
