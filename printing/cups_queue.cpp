#include "printing/cups_queue.h"

#include <cups/cups.h>

#include <QByteArray>

namespace minasera::printing {

namespace {

// IPP printer-state values.
constexpr int kPrinterStopped = 5;

QString OptionOf(const cups_dest_t* dest, const char* name) {
  const char* value = cupsGetOption(name, dest->num_options, dest->options);
  return value != nullptr ? QString::fromUtf8(value) : QString();
}

}  // namespace

QueueState CheckQueue(const QString& deviceName) {
  QueueState state;
  if (deviceName.isEmpty()) {
    state.reason = QStringLiteral("no printer chosen");
    return state;
  }
  const QByteArray name = deviceName.toUtf8();
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
  if (dest == nullptr) {
    state.reason = QString::fromUtf8(cupsLastErrorString());
    return state;
  }
  state.exists = true;
  state.accepting = OptionOf(dest, "printer-is-accepting-jobs") != QLatin1String("false");
  state.stopped = OptionOf(dest, "printer-state").toInt() == kPrinterStopped;
  state.reason = OptionOf(dest, "printer-state-message");
  if (state.reason.isEmpty()) {
    state.reason = OptionOf(dest, "printer-state-reasons");
  }
  cupsFreeDests(1, dest);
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
