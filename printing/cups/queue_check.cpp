#include "printing/cups/queue_check.h"

#include <cups/cups.h>

#include <QByteArray>
#include <iterator>
#include <vector>

#include "printing/cups/queue_attributes.h"
#include "printing/print_words.h"

namespace minasera::printing {

namespace {

// IPP printer-state values.
constexpr int kPrinterStopped = 5;

}  // namespace

QByteArray QueueUri(const QString& deviceName) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", deviceName.toUtf8().constData());
  return QByteArray(uri);
}

QueueState CheckQueue(CupsConnection& connection, const QString& deviceName, QueueDetail detail) {
  QueueState state;
  if (deviceName.isEmpty()) {
    state.trouble = PrintTrouble::PrinterRemoved;
    state.reason = NoPrinterChosenWords();
    return state;
  }
  if (connection.http() == nullptr) {
    const PrintOutcome failure = connection.Failure();
    state.trouble = failure.trouble;
    state.reason = failure.reason;
    return state;
  }
  std::vector<const char*> attributes = {"printer-is-accepting-jobs", "printer-state",
                                         "printer-state-message"};
  if (detail == QueueDetail::Paper) {
    attributes.insert(attributes.end(), std::begin(kPaperAttributes), std::end(kPaperAttributes));
  }
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               QueueUri(deviceName).constData());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(attributes.size()), nullptr, attributes.data());
  // Also answers for classes, which are queues too.
  const IppAnswer answer = connection.Ask(request);
  if (!answer.ok()) {
    const PrintOutcome failure = connection.Failure(answer);
    state.trouble = failure.trouble;
    state.reason = failure.reason;
    return state;
  }
  ipp_t* response = answer.get();
  state.exists = true;
  ipp_attribute_t* a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  state.accepting = a == nullptr || ippGetBoolean(a, 0) != 0;
  a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
  state.stopped = a != nullptr && ippGetInteger(a, 0) == kPrinterStopped;
  a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
  state.message = a != nullptr ? QString::fromUtf8(ippGetString(a, 0, nullptr)) : QString();
  if (detail == QueueDetail::Paper) {
    state.paper = PaperOf(response);
    state.sides = SidesOf(response);
  }
  if (!state.accepting) {
    state.trouble = PrintTrouble::NotAccepting;
    state.reason = state.message;
  } else if (state.stopped) {
    state.trouble = PrintTrouble::QueueStopped;
    state.reason = state.message;
  }
  return state;
}

}  // namespace minasera::printing
