#pragma once

#include <chrono>

namespace minasera::printing {

// How long one exchange with the print service may keep the user waiting,
// in all: the chooser's list is one exchange; the check of the queue and
// the job after the chooser closed are another. 10 s unless a test sets
// it; SetPrintServiceBound returns the bound it replaced.
std::chrono::milliseconds PrintServiceBound();
std::chrono::milliseconds SetPrintServiceBound(std::chrono::milliseconds bound);

using PrintDeadline = std::chrono::steady_clock::time_point;
// Now plus PrintServiceBound().
PrintDeadline NewPrintDeadline();

}  // namespace minasera::printing
