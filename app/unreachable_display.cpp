#include "app/unreachable_display.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "places/shown.h"

namespace minasera::app {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// What the platform name stands for in a message.
std::string Described(const std::string& platform, const DisplayEnvironment& env) {
  if (platform == "xcb") {
    return env.display.empty() ? "an X display (DISPLAY not set)"
                               : "the X display " + tools::Shown(env.display) + " (DISPLAY)";
  }
  // wayland, wayland-egl, ...: one display variable for all of them.
  if (platform.starts_with("wayland")) {
    return env.waylandDisplay.empty()
               ? "a Wayland display (WAYLAND_DISPLAY not set)"
               : "the Wayland display " + tools::Shown(env.waylandDisplay) + " (WAYLAND_DISPLAY)";
  }
  return "the platform " + tools::Shown(platform) + " (QT_QPA_PLATFORM)";
}

}  // namespace

DisplayEnvironment ReadDisplayEnvironment() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
          Variable("XDG_SESSION_TYPE")};
}

std::vector<std::string> PlatformsTried(const DisplayEnvironment& env) {
  std::vector<std::string> tried;
  const auto add = [&tried](std::string name) {
    if (!name.empty() && std::find(tried.begin(), tried.end(), name) == tried.end()) {
      tried.push_back(std::move(name));
    }
  };
  if (env.qpaPlatform.empty()) {
    if (!env.waylandDisplay.empty() || env.sessionType == "wayland") {
      add("wayland");
    }
    add("xcb");
    return tried;
  }
  std::string_view list = env.qpaPlatform;
  while (!list.empty()) {
    const std::size_t end = std::min(list.find(';'), list.size());
    const std::string_view entry = list.substr(0, end);
    add(std::string(entry.substr(0, entry.find(':'))));
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return tried;
}

std::string UnreachableDisplayText(const DisplayEnvironment& env) {
  const std::vector<std::string> tried = PlatformsTried(env);
  std::string text = "cannot open a window on ";
  if (tried.empty()) {
    return text + "the platform " + tools::Shown(env.qpaPlatform) + " (QT_QPA_PLATFORM)";
  }
  for (std::size_t i = 0; i < tried.size(); ++i) {
    text += (i == 0 ? "" : ", nor on ") + Described(tried[i], env);
  }
  return text;
}

}  // namespace minasera::app
