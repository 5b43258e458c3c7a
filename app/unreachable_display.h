#pragma once

#include <string>
#include <vector>

namespace minasera::app {

// The variables that choose where Qt opens its windows; an unset variable
// and an empty one are the same here.
struct DisplayEnvironment {
  std::string qpaPlatform;     // QT_QPA_PLATFORM
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string sessionType;     // XDG_SESSION_TYPE
};
DisplayEnvironment ReadDisplayEnvironment();

// The platform plugins Qt 6 tries, in its order, for env: those QT_QPA_PLATFORM
// lists (separated by ';', each without its ":options"), else wayland when
// WAYLAND_DISPLAY is set or the session is a Wayland one, then xcb. Each
// name once.
std::vector<std::string> PlatformsTried(const DisplayEnvironment& env);

// The message, without the program's name, for a start on which none of
// them could be opened: what was tried, each named with the variable that
// named it, e.g. "cannot open a window on the X display :99 (DISPLAY)".
// The variables' texts are escaped and cut as every echoed text.
std::string UnreachableDisplayText(const DisplayEnvironment& env);

}  // namespace minasera::app
