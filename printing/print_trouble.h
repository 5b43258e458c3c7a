#pragma once

namespace minasera::printing {

// Why the print system did not simply print, in the terms the user is told
// (print_report.h turns each into a sentence).
enum class PrintTrouble {
  None,
  ServerNotRunning,    // nothing listens where the print service should be, or it went away
  ServerNotAnswering,  // it took a request and said nothing within the bound
  PrinterRemoved,      // the service does not know the queue (any more)
  NotAccepting,        // the queue refuses new jobs
  QueueStopped,        // the queue takes jobs but holds them until resumed
  JobNotConfirmed,     // the service did not show the job as taken
  Other,               // anything else; the service's own words say what
  JobHeld,             // the service took the job and holds it until it is released
  JobStopped,          // the service took the job, then stopped, aborted or cancelled it
  NoPrintFace,         // no face prints the table legibly (print_face.h); nothing was sent
};

}  // namespace minasera::printing
