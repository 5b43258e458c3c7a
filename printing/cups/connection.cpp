#include "printing/cups/connection.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "printing/print_words.h"

namespace minasera::printing {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// The shortest silence looked at: an answer that is on its way gets at
// least this long, also just before the deadline.
constexpr Seconds kShortestPoll{0.05};

QString WorthShowing(const QString& words) {
  const QString trimmed = words.trimmed();
  return SaysNoError(trimmed) ? QString() : trimmed;
}

// The answer a response gives: its status, and its words for an error.
IppAnswer AnswerOf(ipp_t* response) {
  IppAnswer answer;
  answer.response.reset(response);
  answer.answered = true;
  const ipp_status_t status = ippGetStatusCode(response);
  answer.status = status;
  if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
    ipp_attribute_t* message = ippFindAttribute(response, "status-message", IPP_TAG_TEXT);
    answer.words = WorthShowing(QString::fromUtf8(
        message != nullptr ? ippGetString(message, 0, nullptr) : ippErrorString(status)));
  }
  return answer;
}

}  // namespace

void IppFree::operator()(ipp_t* ipp) const {
  ippDelete(ipp);
}

bool IppAnswer::ok() const {
  return response != nullptr && status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

IppAnswer CupsConnection::FromLibcups() {
  IppAnswer answer;
  const ipp_status_t status = cupsLastError();
  answer.status = status;
  answer.answered = status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_INTERNAL;
  if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
    answer.words = WorthShowing(QString::fromUtf8(cupsLastErrorString()));
  }
  return answer;
}

CupsConnection::CupsConnection(PrintDeadline deadline) : deadline_(deadline) {
  http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, MsecLeft(),
                       nullptr);
  if (http_ == nullptr) {
    connectWords_ = WorthShowing(QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  SetPoll();
}

CupsConnection::~CupsConnection() {
  if (http_ != nullptr) {
    httpClose(http_);
  }
}

void CupsConnection::ExtendTo(PrintDeadline later) {
  deadline_ = std::max(deadline_, later);
}

int CupsConnection::MsecLeft() const {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 1, 3600000));
}

bool CupsConnection::Reopen() {
  if (http_ == nullptr || httpReconnect2(http_, MsecLeft(), nullptr) != 0) {
    return false;
  }
  lost_ = false;
  timedOut_ = false;
  SetPoll();
  return true;
}

void CupsConnection::SetPoll() {
  const Seconds left = deadline_ - Clock::now();
  const Seconds poll = std::clamp<Seconds>(left, kShortestPoll, Seconds(kTendInterval));
  httpSetTimeout(http_, poll.count(), &CupsConnection::KeepWaiting, this);
}

int CupsConnection::KeepWaiting(http_t*, void* self) {
  auto* c = static_cast<CupsConnection*>(self);
  if (Clock::now() >= c->deadline_) {
    c->timedOut_ = true;
    return 0;
  }
  c->SetPoll();
  c->waiting_.StillWaiting();
  return 1;
}

IppAnswer CupsConnection::BrokenOff() const {
  IppAnswer answer;
  answer.status = IPP_STATUS_ERROR_INTERNAL;
  if (const int error = http_ != nullptr ? httpError(http_) : 0; error != 0) {
    answer.words = WorthShowing(QString::fromLocal8Bit(std::strerror(error)));
  }
  return answer;
}

IppAnswer CupsConnection::Post(ipp_t* request, QByteArrayView document) {
  // The service ended the last exchange by closing its side.
  if (QByteArrayView(httpGetField(http_, HTTP_FIELD_CONNECTION))
          .compare("close", Qt::CaseInsensitive) == 0) {
    if (httpReconnect2(http_, MsecLeft(), nullptr) != 0) {
      return BrokenOff();
    }
  }
  httpClearFields(http_);
  // A service that has stopped answering may wake later and read what it
  // was sent meanwhile; asked to say "100 Continue" first, it finds that we
  // have gone before it acts on a request we gave up on. The body follows
  // at once: the service reads it once it has answered.
  httpSetExpect(http_, HTTP_STATUS_CONTINUE);
  httpSetField(http_, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
  httpSetLength(http_, ippLength(request) + static_cast<size_t>(document.size()));
  if (httpPost(http_, "/") != 0) {
    return BrokenOff();
  }
  ippSetState(request, IPP_STATE_IDLE);
  for (ipp_state_t state = IPP_STATE_IDLE; state != IPP_STATE_DATA;) {
    state = ippWrite(http_, request);
    if (state == IPP_STATE_ERROR) {
      return BrokenOff();
    }
  }
  constexpr qsizetype kPiece = 32768;
  for (qsizetype at = 0; at < document.size(); at += kPiece) {
    const qsizetype n = std::min(kPiece, document.size() - at);
    if (httpWrite2(http_, document.data() + at, static_cast<size_t>(n)) < 0) {
      return BrokenOff();
    }
  }
  if (ipp_t* response = cupsGetResponse(http_, "/")) {
    return AnswerOf(response);
  }
  return FromLibcups();
}

IppAnswer CupsConnection::Ask(ipp_t* request, QByteArrayView document) {
  if (lost()) {
    ippDelete(request);
    return BrokenOff();
  }
  SetPoll();
  IppAnswer answer = Post(request, document);
  if (!answer.response && !timedOut_ && httpGetStatus(http_) == HTTP_STATUS_UNAUTHORIZED) {
    // The refusal's own body is read past before the request goes again.
    httpFlush(http_);
    if (cupsDoAuthentication(http_, "POST", "/") == 0) {
      answer = Post(request, document);
    }
  }
  ippDelete(request);
  lost_ = lost_ || !answer.response || timedOut_;
  return answer;
}

PrintOutcome CupsConnection::Failure() const {
  IppAnswer none;
  return Failure(none);
}

PrintOutcome CupsConnection::Failure(const IppAnswer& answer) const {
  if (http_ == nullptr) {
    return PrintOutcome::Failure(connectWords_, PrintTrouble::ServerNotRunning);
  }
  if (timedOut_) {
    return PrintOutcome::Failure(answer.words, PrintTrouble::ServerNotAnswering);
  }
  if (!answer.answered) {
    // The connection broke before an answer came: the service went away.
    return PrintOutcome::Failure(answer.words, PrintTrouble::ServerNotRunning);
  }
  switch (answer.status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
      return PrintOutcome::Failure(answer.words, PrintTrouble::PrinterRemoved);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return PrintOutcome::Failure(answer.words, PrintTrouble::NotAccepting);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return PrintOutcome::Failure(answer.words, PrintTrouble::ServerNotRunning);
    default:
      return PrintOutcome::Failure(answer.words, PrintTrouble::Other);
  }
}

}  // namespace minasera::printing
