#include "mainwindow/station_memory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <iostream>
#include <memory>

#include "mainwindow/settings_file.h"
#include "places/shown.h"
#include "ui/settings_names.h"

namespace minasera::mainwindow {

namespace {

constexpr char kStationKey[] = "station";

// Where QSettings keeps the user scope's file on Unix: the generic config
// location (a relative XDG_CONFIG_HOME taken from the current directory),
// then organisation/application.conf (the native format is INI).
QString SettingsPath() {
  return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QLatin1Char('/') + QString::fromUtf8(ui::kSettingsOrganisation) +
                   QLatin1Char('/') + QString::fromUtf8(ui::kSettingsApplication) +
                   QStringLiteral(".conf"))
      .absoluteFilePath();
}

// A private copy of the settings' bytes, for QSettings to read and write:
// its own opening of a file and its lock file then never meet the user's
// path.
class Copy {
 public:
  // bytes nullptr: no file yet.
  explicit Copy(const QByteArray* bytes) {
    // A TMPDIR that names no directory would cost the user the remembered
    // station without a word (and Qt would then make its directory in the
    // root directory): /tmp stands in.
    const QString temp = QDir::tempPath();
    for (const QString& base : {temp, QStringLiteral("/tmp")}) {
      if (!base.isEmpty() && QFileInfo(base).isDir()) {
        dir_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/minasera-XXXXXX"));
        if (dir_->isValid()) {
          break;
        }
      }
    }
    if (dir_ == nullptr || !dir_->isValid()) {
      return;
    }
    path_ = dir_->filePath(QStringLiteral("settings.conf"));
    if (bytes != nullptr) {
      QFile file(path_);
      if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
        path_.clear();
      }
    }
  }
  bool ok() const { return !path_.isEmpty(); }
  const QString& path() const { return path_; }

  // What the copy holds now; false when it cannot be read.
  bool ReadBack(QByteArray* bytes) const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
      return false;
    }
    *bytes = file.readAll();
    return true;
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString path_;
};

}  // namespace

StationMemory::StationMemory(std::ostream* notes) : notes_(notes == nullptr ? &std::cerr : notes) {}

QString StationMemory::Load() const {
  const SettingsFile file(SettingsPath());
  const SettingsFile::Contents contents = file.Read();
  if (contents.status == SettingsFile::Contents::Status::kRefused) {
    NoteRefusal(file.path(), contents.refusal);
  }
  if (contents.status != SettingsFile::Contents::Status::kRead) {
    return {};
  }
  const Copy copy(&contents.bytes);
  if (!copy.ok()) {
    return {};
  }
  const QSettings settings(copy.path(), QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) {
    return {};
  }
  // A list or other value that is no text gives an empty text, or a text
  // such as a number's that names no station.
  return settings.value(QString::fromLatin1(kStationKey)).toString();
}

void StationMemory::Save(const QString& station) {
  const SettingsFile file(SettingsPath());
  const SettingsFile::Contents contents = file.Read();
  using Status = SettingsFile::Contents::Status;
  if (contents.status == Status::kRefused) {
    NoteRefusal(file.path(), contents.refusal);
  }
  if (contents.status != Status::kRead && contents.status != Status::kMissing) {
    return;
  }
  const bool existed = contents.status == Status::kRead;
  const Copy copy(existed ? &contents.bytes : nullptr);
  if (!copy.ok()) {
    return;
  }
  {
    QSettings settings(copy.path(), QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(kStationKey), station);
    settings.sync();
  }
  QByteArray bytes;
  if (!copy.ReadBack(&bytes) || (existed && bytes == contents.bytes)) {
    return;
  }
  if (const QString refusal = file.Write(bytes); !refusal.isEmpty()) {
    NoteRefusal(file.path(), refusal);
  }
}

void StationMemory::NoteRefusal(const QString& path, const QString& refusal) const {
  if (noted_) {
    return;
  }
  noted_ = true;
  *notes_ << "minasera: the settings file is not used: "
          << tools::Shown(QFile::encodeName(path).toStdString()) << " is " << refusal.toStdString()
          << '\n'
          << std::flush;
}

}  // namespace minasera::mainwindow
