#pragma once

#include <QString>
#include <optional>

#include "printing/print_outcome.h"

namespace minasera::printing {

// IPP job-state values (RFC 8011, 5.3.7).
inline constexpr int kJobPending = 3;
inline constexpr int kJobHeld = 4;  // pending-held
inline constexpr int kJobProcessing = 5;
inline constexpr int kJobStopped = 6;  // processing-stopped
inline constexpr int kJobCanceled = 7;
inline constexpr int kJobAborted = 8;
inline constexpr int kJobCompleted = 9;

// One look at a job the print service has taken: its answer about the job
// and about the job's queue.
struct JobLook {
  int jobId = 0;
  std::optional<int> state;  // job-state; empty when the answer carried none
  // The service answered that it knows no such job: it has finished and,
  // as a service that keeps no job history does, been forgotten.
  bool forgotten = false;
  bool queueStopped = false;  // the queue is stopped (paused) and starts nothing
  QString jobMessage;         // job-printer-state-message, may be empty
  QString queueMessage;       // the queue's printer-state-message, may be empty
  // The service's words for the job's change into its state, from the
  // job's events; may be empty.
  QString eventText;
};

// Whether the short while the window follows a job after the hand-over has
// ended. A job still pending or processing then counts as printed: a real
// printer may take minutes, and the user is not kept waiting for it.
enum class FollowUp { Within, Over };

// How the print ended, as far as this look tells; empty while the job is
// to be followed further (pending or processing within the while, unless
// its queue is stopped).
//   completed, forgotten, or pending/processing when the while is Over: Sent
//   held (4), or pending in a stopped queue: Held (JobHeld, QueueStopped)
//   stopped, canceled, aborted (6, 7, 8): Failed with JobStopped
//   no state, or one IPP does not define: Failed with JobNotConfirmed
// The reason is the service's words: the job's message, else the queue's,
// else the event's (a held job: the job's, else the queue's); a failure
// with none of them says which state the job is in, in words of our own.
// A Sent outcome has no reason.
std::optional<PrintOutcome> JobVerdict(const JobLook& look, FollowUp followUp);

}  // namespace minasera::printing
