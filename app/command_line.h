#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace minasera::app {

// Exit statuses of minasera.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // no display, or standard output could not be written
inline constexpr int kExitUsage = 2;    // a bad command line; no window was opened

// What the command line asks for.
struct CommandLine {
  enum class Action { kOpenWindow, kHelp, kVersion };
  Action action = Action::kOpenWindow;
  // kOpenWindow: the catalogue name (exact, UTF-8) chosen when the window
  // opens, or empty for none given.
  std::string station;
};

// A bad command line: the one-line message, without the program's name.
struct CommandLineError {
  std::string message;
};

// Reads the arguments (without the program name):
//   [--station STATION | --station=STATION]   --help | -h   --version
// STATION is found by stations::LookupStation, as minasera-table finds it.
// --help wins over --version, and either over --station. Throws
// CommandLineError for any other argument, a missing or repeated
// --station, or a station that is not found (then with the lookup's
// reason). Reads no environment and opens nothing.
CommandLine ReadCommandLine(const std::vector<std::string>& args);

// The text of --help, lines ending in '\n'.
std::string_view UsageText();
// The line of --version: "minasera 1.6\n", from project(VERSION).
std::string VersionLine();

// Whether a window can be tried: QT_QPA_PLATFORM names a platform (the
// tests' offscreen one counts), or DISPLAY or WAYLAND_DISPLAY is set.
// Without one Qt would abort on start.
bool HasDisplay();
inline constexpr std::string_view kNoDisplayText = "no display (DISPLAY / WAYLAND_DISPLAY not set)";

}  // namespace minasera::app
