#pragma once

#include <QString>

#include "printing/print_trouble.h"

namespace minasera::printing {

// What the user is told when the print system did not simply print.
struct PrintNotice {
  enum class Kind {
    Failed,  // not printed: no job, or a job given up (job, mayStillPrint)
    Held,    // the job waits in a stopped queue, or until it is released
  };
  Kind kind = Kind::Failed;
  QString printer;  // device name of the queue concerned; empty before one was chosen
  QString reason;   // the print service's own words, may be empty
  PrintTrouble trouble = PrintTrouble::None;
  // Of a failure once the service had given the job a number: the job, and
  // whether it may still print (it could not be cancelled). 0 and false
  // when no job was made, so nothing was printed.
  int job = 0;
  bool mayStillPrint = false;
};

}  // namespace minasera::printing
