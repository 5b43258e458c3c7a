#pragma once

#include <QString>
#include <iosfwd>

namespace minasera::mainwindow {

// The station chosen last, kept between runs: the value "station" (the
// station list's text) of the user's settings, the INI file of QSettings'
// user scope for ui::kSettingsOrganisation and ui::kSettingsApplication,
// $XDG_CONFIG_HOME/minasera/minasera.conf (~/.config when it is not set).
// Nothing else is kept; the year is not. Each call reads the file anew.
//
// The file is read and written as SettingsFile says: only a regular file
// (or a link to one) is used, nothing is waited for, no lock file is taken.
// QSettings reads and writes the format, on a private copy of the bytes,
// so that what it opens is never the user's path.
class StationMemory {
 public:
  // notes takes the one line said when the path names something that is
  // no settings file (a FIFO, a device, ...): standard error when nullptr,
  // else a stream that outlives the memory.
  explicit StationMemory(std::ostream* notes = nullptr);

  // The station kept, or empty when there is none, when the file cannot be
  // read, is refused or is not an INI file, or when the value is a list.
  // Whether the text is still a station of the list is the caller's
  // question.
  QString Load() const;

  // Keeps station for the next run. When the file cannot be written the
  // choice is not kept, and nothing is said: the window works on.
  void Save(const QString& station);

 private:
  // Says once per memory that the file is not used, and why.
  void NoteRefusal(const QString& path, const QString& refusal) const;

  std::ostream* notes_;
  mutable bool noted_ = false;
};

}  // namespace minasera::mainwindow
