#include "printing/cups_job.h"

#include <QFile>
#include <algorithm>
#include <utility>

#include "printing/cups_queue.h"

namespace minasera::printing {

namespace {

// IPP job-state values.
constexpr int kJobPending = 3;
constexpr int kJobHeld = 4;
constexpr int kJobProcessing = 5;
constexpr int kJobStopped = 6;
constexpr int kJobCompleted = 9;

// Even when the bound has run out, a job the service may still hold gets
// this long to be cancelled.
constexpr std::chrono::milliseconds kCancelGrace{500};

JobCreatedHook& Hook() {
  static JobCreatedHook hook;
  return hook;
}

void AddCommon(ipp_t* request, const QByteArray& uri) {
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
}

PrintOutcome RequestFailed(const CupsConnection& connection, bool answered) {
  return PrintOutcome::Failure(connection.FailureWords(), connection.FailureTrouble(answered));
}

// Create-Job; the job id, 0 when the service gave none.
int CreateJob(CupsConnection& connection, const QByteArray& uri, const JobSettings& settings) {
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  AddCommon(request, uri);
  const QByteArray title = settings.title.toUtf8();
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
  cups_option_t* options = nullptr;
  int count = cupsAddOption("media", settings.media.constData(), 0, &options);
  count = cupsAddOption("sides", settings.sides.constData(), count, &options);
  if (settings.landscape) {
    count = cupsAddOption("landscape", "true", count, &options);
  }
  cupsEncodeOptions2(request, count, options, IPP_TAG_OPERATION);
  cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
  cupsFreeOptions(count, options);
  ipp_t* response = cupsDoRequest(connection.http(), request, "/");
  int id = 0;
  if (response != nullptr && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER)) {
      id = ippGetInteger(a, 0);
    }
  }
  ippDelete(response);
  return id;
}

// Send-Document with the file as the last document; the service's
// answer, or null when none came.
ipp_t* SendDocument(CupsConnection& connection, const QByteArray& uri, int jobId,
                    const QString& pdfPath, const JobSettings& settings) {
  QFile file(pdfPath);
  if (!file.open(QIODevice::ReadOnly)) {
    return nullptr;
  }
  ipp_t* request = ippNewRequest(IPP_OP_SEND_DOCUMENT);
  AddCommon(request, uri);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  const QByteArray title = settings.title.toUtf8();
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr,
               title.constData());
  // Typed by the service, as Qt's engine leaves it.
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
               CUPS_FORMAT_AUTO);
  ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
  http_status_t status = cupsSendRequest(connection.http(), request, "/", CUPS_LENGTH_VARIABLE);
  ippDelete(request);
  char buffer[32768];
  while (status == HTTP_STATUS_CONTINUE) {
    const qint64 n = file.read(buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    status = cupsWriteRequestData(connection.http(), buffer, static_cast<size_t>(n));
  }
  if (status != HTTP_STATUS_CONTINUE || !file.atEnd()) {
    return nullptr;
  }
  return cupsGetResponse(connection.http(), "/");
}

void CancelJob(const QByteArray& uri, int jobId, PrintDeadline deadline) {
  CupsConnection connection(std::max(deadline, std::chrono::steady_clock::now() + kCancelGrace));
  if (connection.http() == nullptr) {
    return;
  }
  ipp_t* request = ippNewRequest(IPP_OP_CANCEL_JOB);
  AddCommon(request, uri);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ippDelete(cupsDoRequest(connection.http(), request, "/"));
}

}  // namespace

JobCreatedHook SetJobCreatedHook(JobCreatedHook hook) {
  return std::exchange(Hook(), std::move(hook));
}

PrintOutcome SubmitPdfJob(CupsConnection& connection, const QString& deviceName,
                          const QString& pdfPath, const JobSettings& settings) {
  if (!QFile::exists(pdfPath)) {
    return PrintOutcome::Failure(QStringLiteral("the page was not written"));
  }
  if (connection.http() == nullptr) {
    return RequestFailed(connection, false);
  }
  const QByteArray uri = QueueUri(deviceName);
  const int jobId = CreateJob(connection, uri, settings);
  if (jobId <= 0) {
    // A refusal comes with its status; a silent zero is the service gone.
    const bool answered = cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
                          cupsLastError() != IPP_STATUS_ERROR_INTERNAL;
    return RequestFailed(connection, answered);
  }
  if (Hook()) {
    Hook()(jobId);
  }
  ipp_t* response = SendDocument(connection, uri, jobId, pdfPath, settings);
  PrintOutcome outcome;
  if (response == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    outcome = RequestFailed(connection, response != nullptr);
  } else {
    ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    const int state = a != nullptr ? ippGetInteger(a, 0) : 0;
    if (state == kJobStopped) {
      outcome.status = PrintOutcome::Status::Held;
      outcome.trouble = PrintTrouble::QueueStopped;
    } else if (a == nullptr) {
      outcome = PrintOutcome::Failure(
          QStringLiteral("the answer to job %1 gives no job state").arg(jobId),
          PrintTrouble::JobNotConfirmed);
    } else if (state != kJobPending && state != kJobHeld && state != kJobProcessing &&
               state != kJobCompleted) {
      outcome = PrintOutcome::Failure(QStringLiteral("job %1 is in state %2").arg(jobId).arg(state),
                                      PrintTrouble::JobNotConfirmed);
    }
  }
  ippDelete(response);
  if (outcome.status == PrintOutcome::Status::Failed) {
    CancelJob(uri, jobId, connection.deadline());
  }
  return outcome;
}

}  // namespace minasera::printing
