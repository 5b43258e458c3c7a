#include "app/command_line.h"

#include <cstdlib>

#include "places/shown.h"
#include "stations/program_name.h"
#include "stations/station_lookup.h"

namespace minasera::app {

namespace {

// The usage text around the program's name (stations::kProgramName).
constexpr std::string_view kUsageHead =
    "usage: minasera [--station STATION]\n"
    "       minasera --help\n"
    "       minasera --version\n"
    "\n"
    "Opens the window ";
constexpr std::string_view kUsageTail =
    ": sunrise and sunset in Japan Standard Time, to the\n"
    "minute, for every day of a year at one of the 186 airports, airfields and\n"
    "heliports of Japan.\n"
    "\n"
    "  --station STATION  choose STATION when the window opens: a station name or\n"
    "                     a location indicator, in any case, full-width letters\n"
    "                     and parentheses as an input method types them too\n"
    "                     (RJTT, rjtt, 東京(羽田), 東京（羽田）); a text that is\n"
    "                     part of a few names is answered with those names\n"
    "  --help             this text\n"
    "  --version          the program's name and version\n"
    "\n"
    "Without --station the window chooses again the station chosen last; it is\n"
    "kept in $XDG_CONFIG_HOME/minasera/minasera.conf (~/.config by default).\n"
    "\n"
    "Exit status: 0 when the window is closed, 1 with no display, 2 for a usage\n"
    "error (nothing is opened).\n";

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

std::string StationOf(std::string_view typed) {
  const stations::StationLookup found = stations::LookupStation(typed);
  if (found.station == nullptr) {
    throw CommandLineError{
        stations::NotFoundText(found, tools::Shown(typed), "(see minasera-table --list)")};
  }
  return std::string(found.station->Name);
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
  constexpr std::string_view kStation = "--station";
  bool help = false;
  bool version = false;
  bool stationGiven = false;
  std::string typed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool joined = a.starts_with(std::string(kStation) + "=");
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == kStation || joined) {
      if (stationGiven) {
        throw CommandLineError{"--station given more than once"};
      }
      if (!joined && i + 1 >= args.size()) {
        throw CommandLineError{"--station needs a value: a station name or location indicator"};
      }
      typed = joined ? a.substr(kStation.size() + 1) : args[++i];
      stationGiven = true;
    } else if (!a.empty() && a[0] == '-') {
      throw CommandLineError{"unknown option: " + tools::Shown(a) + " (see --help)"};
    } else {
      throw CommandLineError{"unknown argument: " + tools::Shown(a) + " (see --help)"};
    }
  }
  CommandLine command;
  if (help) {
    command.action = CommandLine::Action::kHelp;
  } else if (version) {
    command.action = CommandLine::Action::kVersion;
  } else if (stationGiven) {
    command.station = StationOf(typed);
  }
  return command;
}

std::string_view UsageText() {
  static const std::string usage =
      std::string(kUsageHead) + stations::kProgramName + std::string(kUsageTail);
  return usage;
}

std::string VersionLine() {
  return std::string("minasera ") + MINASERA_VERSION + "\n";
}

bool HasDisplay() {
  return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace minasera::app
