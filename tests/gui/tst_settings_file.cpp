// What the window does with each kind of thing in the settings file's
// place ($XDG_CONFIG_HOME/minasera/minasera.conf): a regular file or a link
// to one is read and written, anything else is left as it is with one line
// said, and the window opens at once in every case.
//
// As root the program runs in a mount namespace of its own, entered before
// anything else: the settings live on a private tmpfs, which holds the
// device nodes made for the test and the read-only folder, and which no
// other process sees. Rows that need it fail in CI without root, and are
// skipped elsewhere.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>

#include "mainwindow/station_memory.h"
#include "tests/gui/gui_fixture.h"

using minasera::mainwindow::StationMemory;
using minasera::mainwindow::Sun;

namespace {

// The bound the window must open in, whatever the settings hold; a wait
// past it is a hang and ends the test program with the row's name.
constexpr int kOpenBoundMs = 2000;

bool g_privateMounts = false;

// Enters a mount namespace of the program's own, so that the mounts below
// are seen by nobody else and vanish with it. Before any thread exists.
void EnterPrivateMounts() {
  if (geteuid() != 0) {
    return;
  }
  g_privateMounts =
      unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  if (!g_privateMounts) {
    std::perror("private mount namespace");
  }
}

// Ends the program when what it guards takes longer than the bound: the
// hang it stands for would otherwise keep the test running for ever.
class Watchdog {
 public:
  Watchdog(QByteArray what, int boundMs)
      : what_(std::move(what)), thread_([this, boundMs] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_cv_.wait_for(lock, std::chrono::milliseconds(boundMs),
                                 [this] { return done_; })) {
            std::fprintf(stderr, "FAIL!  : %s took longer than %d ms: the window hangs\n",
                         what_.constData(), boundMs);
            std::fflush(stderr);
            std::_Exit(1);
          }
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  QByteArray what_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread thread_;
};

QTemporaryDir& ConfigHome() {
  // A short path, so that the line said holds it whole.
  static QTemporaryDir dir(
      (QDir::tempPath().size() <= 30 ? QDir::tempPath() : QStringLiteral("/tmp")) +
      QStringLiteral("/msf-XXXXXX"));
  return dir;
}

QString Folder() {
  return ConfigHome().filePath(QStringLiteral("minasera"));
}
QString SettingsFile() {
  return Folder() + QStringLiteral("/minasera.conf");
}
// Outside the settings folder: link targets, devices, the writable copy.
QString Aside(const QString& name) {
  return ConfigHome().filePath(QStringLiteral("aside/") + name);
}

QByteArray Native(const QString& path) {
  return QFile::encodeName(path);
}

const QByteArray kAsahikawa("[General]\nstation=旭川\n");

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
}

void Link(const QString& to, const QString& at) {
  if (symlink(Native(to).constData(), Native(at).constData()) != 0) {
    qFatal("symlink %s: %s", qPrintable(at), std::strerror(errno));
  }
}

void Node(const QString& at, mode_t kind, unsigned major, unsigned minor) {
  if (mknod(Native(at).constData(), kind | 0666, makedev(major, minor)) != 0) {
    qFatal("mknod %s: %s", qPrintable(at), std::strerror(errno));
  }
}

// A socket bound at path; it stays there after the descriptor is closed.
void Socket(const QString& at) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray path = Native(at);
  if (fd < 0 || path.size() >= static_cast<qsizetype>(sizeof addr.sun_path)) {
    qFatal("socket %s", path.constData());
  }
  std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    qFatal("bind %s: %s", path.constData(), std::strerror(errno));
  }
  close(fd);
}

// A stale lock as QLockFile writes one: a process id that runs nowhere,
// the application and the host.
void StaleLock(const QString& at) {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  Write(at, QByteArray("4194303\nminasera\n") + host + "\n");
}

// Makes the settings folder one this process cannot write, while the file
// in it stays writable, as in a folder of mode 0555 holding a file of the
// user's: root gets it from a read-only bind mount of the folder with the
// file bound over it from a writable place.
bool MakeFolderUnwritable() {
  if (geteuid() != 0) {
    return chmod(Native(Folder()).constData(), 0555) == 0;
  }
  const QByteArray folder = Native(Folder());
  const QByteArray file = Native(SettingsFile());
  const QByteArray copy = Native(Aside(QStringLiteral("minasera.conf")));
  QFile::copy(SettingsFile(), Aside(QStringLiteral("minasera.conf")));
  return mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0 &&
         mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
             0 &&
         mount(copy.constData(), file.constData(), nullptr, MS_BIND, nullptr) == 0;
}

void UndoUnwritableFolder() {
  if (geteuid() != 0) {
    chmod(Native(Folder()).constData(), 0755);
    return;
  }
  umount2(Native(SettingsFile()).constData(), MNT_DETACH);
  umount2(Native(Folder()).constData(), MNT_DETACH);
}

// The settings file's place as a row sets it up. Returns false when the
// row cannot be set up here.
bool Build(const QString& fixture) {
  const QString file = SettingsFile();
  if (fixture == QLatin1String("regular file")) {
    Write(file, kAsahikawa);
  } else if (fixture == QLatin1String("link to a regular file")) {
    Write(Aside(QStringLiteral("real.conf")), kAsahikawa);
    Link(Aside(QStringLiteral("real.conf")), file);
  } else if (fixture == QLatin1String("relative links to a regular file")) {
    Write(Aside(QStringLiteral("real.conf")), kAsahikawa);
    Link(QStringLiteral("../aside/step.conf"), file);
    Link(QStringLiteral("real.conf"), Aside(QStringLiteral("step.conf")));
  } else if (fixture == QLatin1String("dangling link")) {
    Link(Aside(QStringLiteral("gone.conf")), file);
  } else if (fixture == QLatin1String("loop of links")) {
    Link(Aside(QStringLiteral("b")), file);
    Link(file, Aside(QStringLiteral("b")));
  } else if (fixture == QLatin1String("FIFO")) {
    return mkfifo(Native(file).constData(), 0666) == 0;
  } else if (fixture == QLatin1String("link to a FIFO")) {
    Link(Aside(QStringLiteral("fifo")), file);
    return mkfifo(Native(Aside(QStringLiteral("fifo"))).constData(), 0666) == 0;
  } else if (fixture == QLatin1String("socket")) {
    Socket(file);
  } else if (fixture == QLatin1String("directory")) {
    QDir().mkpath(file);
  } else if (fixture == QLatin1String("link to a directory")) {
    Link(Aside(QString()), file);
  } else if (fixture == QLatin1String("file over the limit")) {
    // A settings file that names 旭川, made long by a comment.
    Write(file, kAsahikawa + ";" + QByteArray(2 * 1024 * 1024, 'x') + "\n");
  } else if (fixture == QLatin1String("null device")) {
    Node(file, S_IFCHR, 1, 3);
  } else if (fixture == QLatin1String("link to a null device")) {
    Node(Aside(QStringLiteral("null")), S_IFCHR, 1, 3);
    Link(Aside(QStringLiteral("null")), file);
  } else if (fixture == QLatin1String("link to a zero device")) {
    Node(Aside(QStringLiteral("zero")), S_IFCHR, 1, 5);
    Link(Aside(QStringLiteral("zero")), file);
  } else if (fixture == QLatin1String("block device")) {
    Node(file, S_IFBLK, 7, 0);
  } else if (fixture == QLatin1String("stale lock, folder unwritable")) {
    Write(file, kAsahikawa);
    StaleLock(file + QStringLiteral(".lock"));
    return MakeFolderUnwritable();
  } else if (fixture == QLatin1String("lock directory, folder unwritable")) {
    Write(file, kAsahikawa);
    QDir().mkpath(file + QStringLiteral(".lock"));
    return MakeFolderUnwritable();
  } else if (fixture == QLatin1String("lock directory")) {
    Write(file, kAsahikawa);
    QDir().mkpath(file + QStringLiteral(".lock"));
  } else {
    qFatal("no fixture %s", qPrintable(fixture));
  }
  return true;
}

// What a path is, without opening it: the kind, a link's text and what it
// leads to, a device's numbers, a directory's entries.
QString Describe(const QString& path, int depth = 0) {
  struct stat st {};
  const QByteArray native = Native(path);
  if (lstat(native.constData(), &st) != 0) {
    return QStringLiteral("nothing");
  }
  if (S_ISLNK(st.st_mode)) {
    char to[4096] = {};
    const ssize_t n = readlink(native.constData(), to, sizeof to - 1);
    const QString text = QFile::decodeName(QByteArray(to, n < 0 ? 0 : static_cast<int>(n)));
    const QString next =
        text.startsWith(QLatin1Char('/')) ? text : QFileInfo(path).path() + QLatin1Char('/') + text;
    return QStringLiteral("link to %1 (%2)")
        .arg(text, depth < 4 ? Describe(next, depth + 1) : QStringLiteral("..."));
  }
  if (S_ISREG(st.st_mode)) {
    return QStringLiteral("regular file");
  }
  if (S_ISDIR(st.st_mode)) {
    return QStringLiteral("directory of %1")
        .arg(QDir(path)
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                 .join(QLatin1Char(',')));
  }
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
    return QStringLiteral("%1 device %2,%3")
        .arg(S_ISCHR(st.st_mode) ? QStringLiteral("character") : QStringLiteral("block"))
        .arg(major(st.st_rdev))
        .arg(minor(st.st_rdev));
  }
  return S_ISFIFO(st.st_mode) ? QStringLiteral("FIFO") : QStringLiteral("socket");
}

// The station kept in the regular file the path leads to, as another
// program would read it; empty for anything that is not one (which is
// never opened).
QString KeptIn(const QString& path) {
  struct stat st {};
  if (stat(Native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return {};
  }
  return QSettings(path, QSettings::IniFormat).value(QStringLiteral("station")).toString();
}

// The folder's entries but the settings file and its lock: what a write
// may have left beside them.
QStringList Leftovers() {
  QStringList names = QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                               QDir::System | QDir::Hidden);
  names.removeAll(QStringLiteral("minasera.conf"));
  names.removeAll(QStringLiteral("minasera.conf.lock"));
  return names;
}

}  // namespace

class SettingsFileTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void eachKindOfPath_data();
  void eachKindOfPath();
  void keptWhereTmpdirNamesNoDirectory_data();
  void keptWhereTmpdirNamesNoDirectory();

 private:
  bool unwritable_ = false;
};

void SettingsFileTest::initTestCase() {
  QVERIFY(ConfigHome().isValid());
  if (g_privateMounts) {
    const QByteArray home = Native(ConfigHome().path());
    QVERIFY2(mount("tmpfs", home.constData(), "tmpfs", 0, "mode=0700") == 0, std::strerror(errno));
  }
  qputenv("XDG_CONFIG_HOME", Native(ConfigHome().path()));
}

void SettingsFileTest::cleanupTestCase() {
  if (g_privateMounts) {
    umount2(Native(ConfigHome().path()).constData(), MNT_DETACH);
  }
}

void SettingsFileTest::init() {
  QVERIFY(QDir().mkpath(Folder()));
  QVERIFY(QDir().mkpath(Aside(QString())));
}

void SettingsFileTest::cleanup() {
  if (unwritable_) {
    UndoUnwritableFolder();
    unwritable_ = false;
  }
  QDir(Folder()).removeRecursively();
  QDir(Aside(QString())).removeRecursively();
}

void SettingsFileTest::eachKindOfPath_data() {
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<bool>("needsRoot");
  QTest::addColumn<QString>("startStation");
  // The station list's text once the window is open ("" for none).
  QTest::addColumn<QString>("chosen");
  // What the one line says the path is ("" when nothing is said).
  QTest::addColumn<QString>("refusal");
  // The station the file holds once 函館 has been chosen.
  QTest::addColumn<QString>("keptAfter");

  const QString none;
  const QString asahikawa = QStringLiteral("旭川");
  const QString hakodate = QStringLiteral("函館");
  const QString haneda = QStringLiteral("東京(羽田)");
  QTest::addRow("a regular file") << "regular file" << false << none << asahikawa << none
                                  << hakodate;
  QTest::addRow("a link to a regular file: written through, stays a link")
      << "link to a regular file" << false << none << asahikawa << none << hakodate;
  QTest::addRow("relative links, two deep")
      << "relative links to a regular file" << false << none << asahikawa << none << hakodate;
  QTest::addRow("a link to nothing")
      << "dangling link" << false << none << none << "a symbolic link to nothing" << none;
  QTest::addRow("a loop of links")
      << "loop of links" << false << none << none << "a loop of symbolic links" << none;
  QTest::addRow("a FIFO") << "FIFO" << false << none << none << "a FIFO, not a regular file"
                          << none;
  QTest::addRow("a FIFO, with a start station")
      << "FIFO" << false << haneda << haneda << "a FIFO, not a regular file" << none;
  QTest::addRow("a link to a FIFO")
      << "link to a FIFO" << false << none << none << "a FIFO, not a regular file" << none;
  QTest::addRow("a socket") << "socket" << false << none << none << "a socket, not a regular file"
                            << none;
  QTest::addRow("a directory") << "directory" << false << none << none
                               << "a directory, not a regular file" << none;
  QTest::addRow("a link to a directory") << "link to a directory" << false << none << none
                                         << "a directory, not a regular file" << none;
  QTest::addRow("a file over 1 MiB")
      << "file over the limit" << false << none << none << "larger than 1 MiB" << asahikawa;
  QTest::addRow("a null device (c 1 3)")
      << "null device" << true << none << none << "a character device, not a regular file" << none;
  QTest::addRow("a link to a null device") << "link to a null device" << true << none << none
                                           << "a character device, not a regular file" << none;
  QTest::addRow("a link to a zero device, with a start station")
      << "link to a zero device" << true << haneda << haneda
      << "a character device, not a regular file" << none;
  QTest::addRow("a link to a zero device") << "link to a zero device" << true << none << none
                                           << "a character device, not a regular file" << none;
  QTest::addRow("a block device (b 7 0)")
      << "block device" << true << none << none << "a block device, not a regular file" << none;
  // Read as usual; the folder cannot take a new file, so nothing is kept.
  QTest::addRow("a stale lock file in a folder that cannot be written")
      << "stale lock, folder unwritable" << false << none << asahikawa << none << asahikawa;
  QTest::addRow("a lock directory in a folder that cannot be written")
      << "lock directory, folder unwritable" << false << none << asahikawa << none << asahikawa;
  QTest::addRow("a lock directory, with a start station")
      << "lock directory, folder unwritable" << false << haneda << haneda << none << asahikawa;
  QTest::addRow("a lock directory in a folder that can be written")
      << "lock directory" << false << none << asahikawa << none << hakodate;
}

void SettingsFileTest::eachKindOfPath() {
  QFETCH(QString, fixture);
  QFETCH(bool, needsRoot);
  QFETCH(QString, startStation);
  QFETCH(QString, chosen);
  QFETCH(QString, refusal);
  QFETCH(QString, keptAfter);
  unwritable_ = fixture.contains(QLatin1String("unwritable"));
  // Root writes any folder whatever its mode: only a read-only mount stops it.
  if ((needsRoot || (unwritable_ && geteuid() == 0)) && !g_privateMounts) {
    unwritable_ = false;
    const char* why = needsRoot ? "needs root in a private mount namespace, for its device nodes"
                                : "as root, needs a private mount namespace for a read-only folder";
    if (minasera::guitest::InCi()) {
      QFAIL(why);
    }
    QSKIP(why);
  }
  QVERIFY2(Build(fixture), qPrintable(QStringLiteral("cannot set up: ") + fixture));
  const QString before = Describe(SettingsFile());
  const QByteArray row = QByteArray("eachKindOfPath(") + QTest::currentDataTag() + ")";

  std::ostringstream notes;
  StationMemory memory(&notes);
  auto sun = minasera::guitest::OpenWindow(QStringLiteral("2013/11/21"), false);
  sun->SetStationMemory(&memory);
  sun->SetStartStation(startStation);
  {
    const Watchdog watchdog(row + ": opening the window", kOpenBoundMs);
    sun->show();
    QVERIFY(QTest::qWaitForWindowExposed(sun.get()));
  }
  QCOMPARE(sun->cmb(0)->currentText(), chosen);
  QCOMPARE(minasera::guitest::FilledTimeCells(*sun), chosen.isEmpty() ? 0 : 730);
  {
    const Watchdog watchdog(row + ": choosing 函館", kOpenBoundMs);
    minasera::guitest::ClickEntry(*sun, 0, QStringLiteral("函館"));
  }
  QCOMPARE(minasera::guitest::FilledTimeCells(*sun), 730);

  // The place is what it was: a link stays a link, a device a device.
  QCOMPARE(Describe(SettingsFile()), before);
  QCOMPARE(KeptIn(SettingsFile()), keptAfter);
  QCOMPARE(Leftovers(), QStringList());
  // At most one line, said whether the file was read or written.
  QString expectedNotes;
  if (!refusal.isEmpty()) {
    expectedNotes = QStringLiteral("minasera: the settings file is not used: %1 is %2\n")
                        .arg(SettingsFile(), refusal);
  }
  QCOMPARE(QString::fromStdString(notes.str()), expectedNotes);
}

// The copy QSettings works on lives in a temporary directory: a TMPDIR
// that names none, or one where nothing can be made, must not cost the
// remembered station, nor leave a directory anywhere.
void SettingsFileTest::keptWhereTmpdirNamesNoDirectory_data() {
  QTest::addColumn<QString>("tmpdir");
  QTest::addRow("missing") << ConfigHome().filePath(QStringLiteral("no-such-dir"));
  QTest::addRow("a file") << SettingsFile();
  QTest::addRow("/proc") << QStringLiteral("/proc");
}

void SettingsFileTest::keptWhereTmpdirNamesNoDirectory() {
  QFETCH(QString, tmpdir);
  Write(SettingsFile(), kAsahikawa);
  const QStringList rootBefore =
      QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden);
  const QByteArray before = qgetenv("TMPDIR");
  const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
  qputenv("TMPDIR", Native(tmpdir));
  std::ostringstream notes;
  StationMemory memory(&notes);
  const QString loaded = memory.Load();
  memory.Save(QStringLiteral("函館"));
  if (wasSet) {
    qputenv("TMPDIR", before);
  } else {
    qunsetenv("TMPDIR");
  }
  QCOMPARE(loaded, QStringLiteral("旭川"));
  QCOMPARE(KeptIn(SettingsFile()), QStringLiteral("函館"));
  QCOMPARE(QString::fromStdString(notes.str()), QString());
  QCOMPARE(QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden), rootBefore);
}

int main(int argc, char** argv) {
  EnterPrivateMounts();
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  minasera::ui::InstallFontSubstitutions();
  SettingsFileTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_file.moc"
