/*
 * Holds one process-wide bound on waiting and turns it into fixed points on the steady clock.
 */
#include "printing/cups/deadline.h"

#include <utility>

namespace minasera::printing {

namespace {

std::chrono::milliseconds& Bound() {
  static std::chrono::milliseconds bound{10000};
  return bound;
}

}  // namespace

std::chrono::milliseconds PrintServiceBound() {
  return Bound();
}

std::chrono::milliseconds SetPrintServiceBound(std::chrono::milliseconds bound) {
  return std::exchange(Bound(), bound);
}

// A later change of the bound leaves deadlines already made untouched.
PrintDeadline NewPrintDeadline() {
  return std::chrono::steady_clock::now() + PrintServiceBound();
}

}  // namespace minasera::printing
