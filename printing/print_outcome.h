#pragma once

#include <QString>

#include "printing/print_trouble.h"

namespace minasera::printing {

// How one step of a print ended, as far as it could tell: the page drawn
// (a layer), or the job handed to the print service (the job).
struct PrintOutcome {
  enum class Status {
    Sent,    // done: the page drawn whole, or the job taken by the print service
    Held,    // the service took the job but holds it: the queue is stopped, or the job waits
    Failed,  // not printed; reason says why
  };
  Status status = Status::Sent;
  QString reason;  // the print service's own words, or ours; empty when Sent
  PrintTrouble trouble = PrintTrouble::None;  // why, for the user: None when Sent
  // A failed job the print service had given a number, else 0; and
  // whether it may print after all, not having been cancelled.
  int job = 0;
  bool mayStillPrint = false;

  static PrintOutcome Failure(const QString& why, PrintTrouble trouble = PrintTrouble::Other) {
    return {Status::Failed, why, trouble, 0, false};
  }
};

}  // namespace minasera::printing
