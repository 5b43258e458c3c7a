#pragma once

#include <chrono>

namespace minasera::printing {

// How long one exchange with the print service may keep the user waiting,
// in all: the chooser's list is one exchange; the check of the queue and
// the job after the chooser closed are another. A print takes its bound
// from the service it is given (PrintService::bound); this is the one the
// window's is made with.
inline constexpr std::chrono::milliseconds kPrintServiceBound{10000};

// The moment an exchange must be over by.
using PrintDeadline = std::chrono::steady_clock::time_point;

// bound from now on.
inline PrintDeadline DeadlineIn(std::chrono::milliseconds bound) {
  return std::chrono::steady_clock::now() + bound;
}

}  // namespace minasera::printing
