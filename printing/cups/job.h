#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "printing/cups/connection.h"
#include "printing/cups/job_verdict.h"
#include "printing/cups/queue_check.h"
#include "printing/print_outcome.h"

namespace minasera::printing {

// The job settings Qt's own CUPS engine sent with a page, so a printer
// treats our job the way it treated Qt's.
struct JobSettings {
  QString title;     // job-name
  QByteArray media;  // e.g. "A4"
  QByteArray sides;  // "one-sided", "two-sided-long-edge" ...
  bool landscape = false;
};

// What a job has come to, as the watcher of a submission is told.
enum class JobStep {
  Created,        // the service gave the job its number; the document follows
  DocumentTaken,  // the service took the document; look.state is from its answer
  Looked,         // one more look at the job while it is followed
};
// Called at each step with what is known of the job then (at Created only
// its id); a test stops or kills the service there, or sees what a look
// found. It must not talk to the service on the connection.
using JobHook = std::function<void(JobStep step, const JobLook& look)>;

// Hands the PDF document pdf to the queue as one job over connection:
// Create-Job, then the document as its one document. Sent only with
// positive evidence: a job id from the service, and a job state in its
// answer to the document. The job is then followed for about 2 s, never
// past the connection's deadline, until its state decides (JobVerdict):
//   completed, or still pending or processing after that while: Sent;
//   held, or pending in a stopped queue: Held (JobHeld, QueueStopped);
//   stopped, aborted or cancelled: Failed (JobStopped) with the service's
//   words for why.
// checked is the queue as its check found it just before: a job in a
// queue stopped then is held from the start, followed or not. Anything
// less is Failed with the trouble and the service's words, and a job that
// failed is cancelled, so that nothing of it prints later: on the same
// connection, or on it made anew where the service left a request
// unanswered (CupsConnection::Reopen), with up to half a second past the
// deadline for that. A failed outcome of a job the service numbered names
// it (job), and says whether it may still print (mayStillPrint): when the
// cancel was not confirmed and the service had not ended the job itself.
// While the job is followed the windows repaint and show the busy pointer,
// as in every wait on the service (WaitingWindows). An empty pdf is no
// page and is not sent. hook, if given, is told of each step.
PrintOutcome SubmitPdfJob(CupsConnection& connection, const QString& deviceName,
                          const QByteArray& pdf, const JobSettings& settings,
                          const QueueState& checked, const JobHook& hook = {});

}  // namespace minasera::printing
