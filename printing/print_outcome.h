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

  static PrintOutcome Failure(const QString& why, PrintTrouble trouble = PrintTrouble::Other) {
    return {Status::Failed, why, trouble};
  }
};

}  // namespace minasera::printing
