#include "printing/cups/job.h"

#include <cups/cups.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "printing/cups/job_verdict.h"
#include "printing/cups/queue_check.h"
#include "printing/cups/waiting_windows.h"
#include "printing/print_words.h"

namespace minasera::printing {

namespace {

using Clock = std::chrono::steady_clock;

// Even when the bound has run out, a job the service still answers for gets
// this long to be cancelled.
constexpr std::chrono::milliseconds kCancelGrace{500};

// How long a taken job is followed at most: long enough for a service to
// stop a job whose device fails (within a second), short enough that a
// job a printer works on for minutes keeps nobody waiting.
constexpr std::chrono::milliseconds kFollowUp{2000};
// Between two looks at a followed job.
constexpr std::chrono::milliseconds kLookInterval{50};
// The last look is taken this long before the deadline, so that its
// answer still comes within the bound.
constexpr std::chrono::milliseconds kLastLookAnswer{250};

void AddCommon(ipp_t* request, const QByteArray& uri) {
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
}

// The job id of a successful answer, 0 where it gives none.
int JobIdOf(const IppAnswer& answer) {
  if (answer.ok()) {
    if (ipp_attribute_t* a = ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER)) {
      return ippGetInteger(a, 0);
    }
  }
  return 0;
}

// Create-Job; the service's answer.
IppAnswer CreateJob(CupsConnection& connection, const QByteArray& uri,
                    const JobSettings& settings) {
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
  return connection.Ask(request);
}

// Send-Document with pdf as the last document; the service's answer.
IppAnswer SendDocument(CupsConnection& connection, const QByteArray& uri, int jobId,
                       const QByteArray& pdf, const JobSettings& settings) {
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
  return connection.Ask(request, pdf);
}

// Asks the service to keep the job's changes of state as events for us to
// fetch, so that a job it gives up comes with its words for why. The
// subscription's id, or 0 when it keeps none: the print goes on without.
int SubscribeToJob(CupsConnection& connection, const QByteArray& uri, int jobId) {
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB_SUBSCRIPTIONS);
  AddCommon(request, uri);
  ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-job-id", jobId);
  ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr,
               "ippget");
  ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", nullptr,
               "job-state-changed");
  const IppAnswer answer = connection.Ask(request);
  if (answer.ok()) {
    if (ipp_attribute_t* a =
            ippFindAttribute(answer.get(), "notify-subscription-id", IPP_TAG_INTEGER)) {
      return ippGetInteger(a, 0);
    }
  }
  return 0;
}

void CancelSubscription(CupsConnection& connection, const QByteArray& uri, int subscription) {
  ipp_t* request = ippNewRequest(IPP_OP_CANCEL_SUBSCRIPTION);
  AddCommon(request, uri);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id",
                subscription);
  connection.Ask(request);
}

// The text of the job's latest event into state, empty when the service
// kept none or did not answer.
QString EventText(CupsConnection& connection, const QByteArray& uri, int subscription, int state) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_NOTIFICATIONS);
  AddCommon(request, uri);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids",
                subscription);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", 1);
  ippAddBoolean(request, IPP_TAG_OPERATION, "notify-wait", 0);
  const IppAnswer answer = connection.Ask(request);
  ipp_t* response = answer.get();
  QString found;
  if (answer.ok()) {
    // Each event is a group of its own; a nameless attribute separates two.
    QString text;
    int eventState = 0;
    const auto endEvent = [&] {
      if (eventState == state && !text.trimmed().isEmpty()) {
        found = text.trimmed();
      }
      text.clear();
      eventState = 0;
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr;
         a = ippNextAttribute(response)) {
      const char* name = ippGetName(a);
      if (name == nullptr || ippGetGroupTag(a) != IPP_TAG_EVENT_NOTIFICATION) {
        endEvent();
      } else if (std::strcmp(name, "notify-text") == 0) {
        text = QString::fromUtf8(ippGetString(a, 0, nullptr));
      } else if (std::strcmp(name, "job-state") == 0) {
        eventState = ippGetInteger(a, 0);
      }
    }
    endEvent();
  }
  return found;
}

// Another look at the job and its queue. Empty, with *failure saying why,
// when the service did not answer.
std::optional<JobLook> LookAtJob(CupsConnection& connection, const QString& deviceName, int jobId,
                                 PrintOutcome* failure) {
  static const char* const kAttributes[] = {"job-state", "job-printer-state-message"};
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  AddCommon(request, QueueUri(deviceName));
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                std::size(kAttributes), nullptr, kAttributes);
  const IppAnswer answer = connection.Ask(request);
  ipp_t* response = answer.get();
  JobLook look;
  look.jobId = jobId;
  if (response != nullptr && answer.status == IPP_STATUS_ERROR_NOT_FOUND) {
    look.forgotten = true;
    return look;
  }
  if (!answer.ok()) {
    *failure = connection.Failure(answer);
    return std::nullopt;
  }
  if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
    look.state = ippGetInteger(a, 0);
  }
  if (ipp_attribute_t* a = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT)) {
    look.jobMessage = QString::fromUtf8(ippGetString(a, 0, nullptr));
  }
  const QueueState queue = CheckQueue(connection, deviceName);
  if (queue.trouble == PrintTrouble::ServerNotRunning ||
      queue.trouble == PrintTrouble::ServerNotAnswering) {
    *failure = PrintOutcome::Failure(queue.reason, queue.trouble);
    return std::nullopt;
  }
  look.queueStopped = queue.stopped;
  look.queueMessage = queue.message;
  return look;
}

// Sleeps for span, also through signals that interrupt the sleep.
void Sleep(Clock::duration span) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(span).count();
  timespec t{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Waits until `until`, tending the windows as every wait on the service does.
void PauseUntil(Clock::time_point until, WaitingWindows& waiting, Clock::time_point& nextTend) {
  for (Clock::time_point now = Clock::now(); now < until; now = Clock::now()) {
    if (now >= nextTend) {
      waiting.StillWaiting();
      nextTend = Clock::now() + kTendInterval;
    } else {
      Sleep(std::min(until, nextTend) - now);
    }
  }
}

// Follows a job the service has just taken, from look (the state its
// answer to the document gave), until a look at it decides the print
// (JobVerdict): for kFollowUp at most, and never past the deadline. look
// is left as the last look that came.
PrintOutcome FollowJob(CupsConnection& connection, const QString& deviceName, const QByteArray& uri,
                       int subscription, JobLook& look, const JobHook& hook) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point end =
      std::min(start + kFollowUp, connection.deadline() - kLastLookAnswer);
  WaitingWindows waiting;
  Clock::time_point nextTend = start + kTendInterval;
  FollowUp followUp = start >= end ? FollowUp::Over : FollowUp::Within;
  for (;;) {
    const bool givenUp =
        look.state == kJobStopped || look.state == kJobCanceled || look.state == kJobAborted;
    if (givenUp && subscription > 0) {
      look.eventText = EventText(connection, uri, subscription, *look.state);
    }
    if (std::optional<PrintOutcome> verdict = JobVerdict(look, followUp)) {
      return *verdict;
    }
    PauseUntil(std::min(Clock::now() + kLookInterval, end), waiting, nextTend);
    followUp = Clock::now() >= end ? FollowUp::Over : FollowUp::Within;
    PrintOutcome failure;
    std::optional<JobLook> next = LookAtJob(connection, deviceName, look.jobId, &failure);
    if (!next) {
      return failure;
    }
    look = std::move(*next);
    if (hook) {
      hook(JobStep::Looked, look);
    }
  }
}

// Cancels the job: on the connection, or on it made anew where an
// unanswered request has left it lost. True when the service said it did.
bool CancelJob(CupsConnection& connection, const QByteArray& uri, int jobId) {
  connection.ExtendTo(Clock::now() + kCancelGrace);
  if (connection.lost() && !connection.Reopen()) {
    return false;
  }
  ipp_t* request = ippNewRequest(IPP_OP_CANCEL_JOB);
  AddCommon(request, uri);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  return connection.Ask(request).ok();
}

}  // namespace

PrintOutcome SubmitPdfJob(CupsConnection& connection, const QString& deviceName,
                          const QByteArray& pdf, const JobSettings& settings,
                          const QueueState& checked, const JobHook& hook) {
  if (pdf.isEmpty()) {
    return PrintOutcome::Failure(PageNotWrittenWords());
  }
  if (connection.lost()) {
    return connection.Failure();
  }
  const QByteArray uri = QueueUri(deviceName);
  IppAnswer created = CreateJob(connection, uri, settings);
  const int jobId = JobIdOf(created);
  if (jobId <= 0) {
    // A refusal comes with its status; a success that names no job is as
    // good as no answer: the service gone.
    created.answered = created.answered && !created.ok();
    return connection.Failure(created);
  }
  const int subscription = SubscribeToJob(connection, uri, jobId);
  if (hook) {
    JobLook created;
    created.jobId = jobId;
    hook(JobStep::Created, created);
  }
  const IppAnswer sent = SendDocument(connection, uri, jobId, pdf, settings);
  PrintOutcome outcome;
  JobLook look;
  look.jobId = jobId;
  if (!sent.ok()) {
    outcome = connection.Failure(sent);
  } else {
    if (ipp_attribute_t* a = ippFindAttribute(sent.get(), "job-state", IPP_TAG_ENUM)) {
      look.state = ippGetInteger(a, 0);
    }
    // The queue as the check found it a moment ago: a stopped one holds
    // the job from the start.
    look.queueStopped = checked.stopped;
    look.queueMessage = checked.message;
    if (hook) {
      hook(JobStep::DocumentTaken, look);
    }
    outcome = FollowJob(connection, deviceName, uri, subscription, look, hook);
  }
  if (outcome.status == PrintOutcome::Status::Failed) {
    // From here on the job has a number the user is told, and whether it
    // may still print: the service may have taken the document, or may
    // take it once it answers again, unless it has ended the job itself or
    // said that it cancelled it. A cancelled job takes its subscription
    // with it.
    const bool ended = look.state == kJobCanceled || look.state == kJobAborted;
    const bool cancelled = CancelJob(connection, uri, jobId);
    outcome.job = jobId;
    outcome.mayStillPrint = !ended && !cancelled;
  } else if (subscription > 0) {
    CancelSubscription(connection, uri, subscription);
  }
  return outcome;
}

}  // namespace minasera::printing
