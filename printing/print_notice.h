#pragma once

#include <QString>

#include "printing/print_trouble.h"

namespace minasera::printing {

// What the user is told when the print system did not simply print.
struct PrintNotice {
  enum class Kind {
    Failed,  // nothing was printed
    Held,    // the job waits in a stopped queue, or until it is released
  };
  Kind kind = Kind::Failed;
  QString printer;  // device name of the queue concerned; empty before one was chosen
  QString reason;   // the print service's own words, may be empty
  PrintTrouble trouble = PrintTrouble::None;
};

}  // namespace minasera::printing
