#pragma once

#include <string>

namespace minasera::app {

// Watches the start of Qt's display platform (the application object and
// the first show of a window), which Qt ends with a fatal message and an
// abort when no platform can be opened: a display without a server, an
// unknown QT_QPA_PLATFORM, an X server that refuses the connection. While
// the watch lives, Qt's messages are held back; a fatal one writes
// failureLine alone to standard error instead and ends the program with
// kExitFailure. When the watch ends, the messages held are passed on as Qt
// would have written them. One watch at a time, on the main thread.
class PlatformStartWatch {
 public:
  // failureLine: the whole line, with its program name and '\n'.
  explicit PlatformStartWatch(std::string failureLine);
  ~PlatformStartWatch();
  PlatformStartWatch(const PlatformStartWatch&) = delete;
  PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;
};

}  // namespace minasera::app
