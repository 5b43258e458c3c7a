#include "printing/cups/connection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace minasera::printing {

namespace {

using Clock = std::chrono::steady_clock;

// How long the service may be silent before the bound is looked at again
// and the windows are given a chance to repaint.
constexpr double kPollSeconds = 0.2;

}  // namespace

CupsConnection::CupsConnection(PrintDeadline deadline) : deadline_(deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
  const int msec = static_cast<int>(std::clamp<long long>(left, 1, 3600000));
  http_ =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec, nullptr);
  if (http_ == nullptr) {
    connectWords_ = QString::fromLocal8Bit(std::strerror(errno));
    return;
  }
  httpSetTimeout(http_, kPollSeconds, &CupsConnection::KeepWaiting, this);
}

CupsConnection::~CupsConnection() {
  if (http_ != nullptr) {
    httpClose(http_);
  }
}

int CupsConnection::KeepWaiting(http_t*, void* self) {
  auto* c = static_cast<CupsConnection*>(self);
  if (Clock::now() >= c->deadline_) {
    c->timedOut_ = true;
    return 0;
  }
  c->waiting_.StillWaiting();
  return 1;
}

PrintTrouble CupsConnection::FailureTrouble(bool answered) const {
  if (http_ == nullptr) {
    return PrintTrouble::ServerNotRunning;
  }
  if (timedOut_) {
    return PrintTrouble::ServerNotAnswering;
  }
  const ipp_status_t status = cupsLastError();
  if (!answered) {
    // The connection broke before an answer came: the service went away.
    return PrintTrouble::ServerNotRunning;
  }
  switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
      return PrintTrouble::PrinterRemoved;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return PrintTrouble::NotAccepting;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return PrintTrouble::ServerNotRunning;
    default:
      return PrintTrouble::Other;
  }
}

QString CupsConnection::FailureWords() const {
  QString words = connectWords_;
  if (http_ != nullptr) {
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
      return {};
    }
    words = QString::fromUtf8(cupsLastErrorString()).trimmed();
  }
  // libcups fills in strerror(errno) for a broken connection, which can be
  // "Success"; the status name of a success is no reason either.
  if (words.startsWith(QStringLiteral("success"), Qt::CaseInsensitive)) {
    return {};
  }
  return words;
}

}  // namespace minasera::printing
