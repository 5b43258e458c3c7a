#pragma once

#include <chrono>

namespace minasera::printing {

// How often the windows are tended while the print service keeps the user
// waiting: long enough that a quick answer shows no busy pointer, short
// enough that the windows keep repainting.
inline constexpr std::chrono::milliseconds kTendInterval{200};

// What the windows do while the print service keeps the user waiting: the
// busy pointer from the first look after a moment, and paint events and
// timers handled, with clicks and keys left queued so that nothing the user
// does can start a second print meanwhile. The pointer is put back when
// the wait is over. Nothing happens without a GUI application.
class WaitingWindows {
 public:
  WaitingWindows() = default;
  ~WaitingWindows();
  WaitingWindows(const WaitingWindows&) = delete;
  WaitingWindows& operator=(const WaitingWindows&) = delete;

  // Called about every kTendInterval of the wait, not at its start: a quick
  // answer shows no busy pointer.
  void StillWaiting();

 private:
  bool busyShown_ = false;
};

}  // namespace minasera::printing
