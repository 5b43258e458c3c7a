#pragma once

#include <QString>

namespace minasera::mainwindow {

// The station chosen last, kept between runs: the value "station" (the
// station list's text) of the user's settings, the INI file that QSettings
// keeps for ui::kSettingsOrganisation and ui::kSettingsApplication in the
// user scope ($XDG_CONFIG_HOME/minasera/minasera.conf). Nothing else is
// kept; the year is not. Each call opens the settings anew.
class StationMemory {
 public:
  // The station kept, or empty when there is none, when the file cannot be
  // read or is not an INI file, or when the value is a list.
  // Whether the text is still a station of the list is the caller's
  // question.
  QString Load() const;

  // Keeps station for the next run. When the file cannot be written the
  // choice is not kept, and nothing is said: the window works on.
  void Save(const QString& station);
};

}  // namespace minasera::mainwindow
