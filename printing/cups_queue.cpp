#include "printing/cups_queue.h"

#include <cups/cups.h>

#include <QByteArray>
#include <iterator>

namespace minasera::printing {

namespace {

// IPP printer-state values.
constexpr int kPrinterStopped = 5;

QString WithMessage(const char* what, const QString& message) {
  QString text = QString::fromLatin1(what);
  if (!message.isEmpty()) {
    text += QStringLiteral(": ") + message;
  }
  return text;
}

}  // namespace

QueueState CheckQueue(const QString& deviceName) {
  QueueState state;
  if (deviceName.isEmpty()) {
    state.reason = QStringLiteral("no printer chosen");
    return state;
  }
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", deviceName.toUtf8().constData());
  static const char* const kAttributes[] = {"printer-is-accepting-jobs", "printer-state",
                                            "printer-state-message"};
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                std::size(kAttributes), nullptr, kAttributes);
  // Takes the request; also answers for classes, which are queues too.
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (response == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    state.reason = QString::fromUtf8(cupsLastErrorString());
    ippDelete(response);
    return state;
  }
  state.exists = true;
  ipp_attribute_t* a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  state.accepting = a == nullptr || ippGetBoolean(a, 0) != 0;
  a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
  state.stopped = a != nullptr && ippGetInteger(a, 0) == kPrinterStopped;
  a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
  const QString message = a != nullptr ? QString::fromUtf8(ippGetString(a, 0, nullptr)) : QString();
  ippDelete(response);
  if (!state.accepting) {
    state.reason = WithMessage("the queue does not accept jobs", message);
  } else if (state.stopped) {
    state.reason = WithMessage("the queue is stopped", message);
  }
  return state;
}

bool LastRequestFailed(QString* message) {
  const ipp_status_t status = cupsLastError();
  if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) {
    return false;
  }
  if (message != nullptr) {
    *message = QString::fromUtf8(cupsLastErrorString());
  }
  return true;
}

}  // namespace minasera::printing
