#include "mainwindow/station_memory.h"

#include <QSettings>

#include "ui/settings_names.h"

namespace minasera::mainwindow {

namespace {

constexpr char kStationKey[] = "station";

QSettings UserSettings() {
  // The native format of Unix is an INI file named .conf.
  return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                   QString::fromUtf8(ui::kSettingsOrganisation),
                   QString::fromUtf8(ui::kSettingsApplication));
}

}  // namespace

QString StationMemory::Load() const {
  const QSettings settings = UserSettings();
  if (settings.status() != QSettings::NoError) {
    return {};
  }
  // A list or other value that is no text gives an empty text, or a text
  // such as a number's that names no station.
  return settings.value(QString::fromLatin1(kStationKey)).toString();
}

void StationMemory::Save(const QString& station) {
  QSettings settings = UserSettings();
  settings.setValue(QString::fromLatin1(kStationKey), station);
  settings.sync();
}

}  // namespace minasera::mainwindow
