#include "printing/cups/job_verdict.h"

#include "printing/print_words.h"

namespace minasera::printing {

namespace {

QString FirstOf(std::initializer_list<const QString*> texts) {
  for (const QString* t : texts) {
    if (!t->trimmed().isEmpty()) {
      return t->trimmed();
    }
  }
  return {};
}

}  // namespace

std::optional<PrintOutcome> JobVerdict(const JobLook& look, FollowUp followUp) {
  if (look.forgotten) {
    return PrintOutcome{};
  }
  if (!look.state) {
    return PrintOutcome::Failure(NoJobStateWords(look.jobId), PrintTrouble::JobNotConfirmed);
  }
  const int state = *look.state;
  switch (state) {
    case kJobCompleted:
      return PrintOutcome{};
    case kJobHeld:
      return PrintOutcome{PrintOutcome::Status::Held,
                          FirstOf({&look.jobMessage, &look.queueMessage}), PrintTrouble::JobHeld};
    case kJobPending:
      // A stopped queue starts no job: this one waits there like a held one.
      if (look.queueStopped) {
        return PrintOutcome{PrintOutcome::Status::Held, FirstOf({&look.queueMessage}),
                            PrintTrouble::QueueStopped};
      }
      [[fallthrough]];
    case kJobProcessing:
      if (followUp == FollowUp::Over) {
        return PrintOutcome{};
      }
      return std::nullopt;
    case kJobStopped:
    case kJobCanceled:
    case kJobAborted: {
      QString why = FirstOf({&look.jobMessage, &look.queueMessage, &look.eventText});
      if (why.isEmpty()) {
        why = JobEndedWords(look.jobId, state == kJobStopped    ? JobEnd::Stopped
                                        : state == kJobCanceled ? JobEnd::Canceled
                                                                : JobEnd::Aborted);
      }
      return PrintOutcome::Failure(why, PrintTrouble::JobStopped);
    }
    default:
      return PrintOutcome::Failure(JobStateWords(look.jobId, state), PrintTrouble::JobNotConfirmed);
  }
}

}  // namespace minasera::printing
