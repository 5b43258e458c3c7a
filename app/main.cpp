// minasera: the desktop program. The command line is read before Qt is
// started, so that --help, --version and a bad argument need no display.
#include <QApplication>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/platform_start_watch.h"
#include "app/unreachable_display.h"
#include "mainwindow/station_memory.h"
#include "mainwindow/sun.h"
#include "ui/fonts.h"

namespace {

int Print(std::string_view text) {
  std::cout << text;
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "minasera: cannot write the output\n";
    return minasera::app::kExitFailure;
  }
  return minasera::app::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  namespace app = minasera::app;
  app::CommandLine command;
  try {
    command = app::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const app::CommandLineError& e) {
    std::cerr << "minasera: " << e.message << '\n';
    return app::kExitUsage;
  }
  if (command.action == app::CommandLine::Action::kHelp) {
    return Print(app::UsageText());
  }
  if (command.action == app::CommandLine::Action::kVersion) {
    return Print(app::VersionLine());
  }
  if (!app::HasDisplay()) {
    std::cerr << "minasera: " << app::kNoDisplayText << '\n';
    return app::kExitFailure;
  }
  // Qt would abort where the display cannot be reached: the watch says so
  // in one line instead, up to the window's first show.
  auto watch = std::make_unique<app::PlatformStartWatch>(
      "minasera: " + app::UnreachableDisplayText(app::ReadDisplayEnvironment()) + "\n");
  QApplication application(argc, argv);
  minasera::ui::InstallFontSubstitutions();
  minasera::mainwindow::StationMemory memory;
  minasera::mainwindow::Sun sun;
  sun.SetStationMemory(&memory);
  sun.SetStartStation(QString::fromStdString(command.station));
  sun.show();
  watch.reset();
  return QApplication::exec();
}
