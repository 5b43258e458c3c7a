#include "printing/print_path.h"

namespace minasera::printing {

void RunPrintPath(PrintHost& host) {
  // Filled in with the printer chooser and the two print jobs.
  (void)host;
}

}  // namespace minasera::printing
