#include "tests/support/session_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

namespace minasera::testing {

namespace {

// Set in a row's child, so that it runs the row instead of starting another.
constexpr const char* kChildMark = "MINASERA_SESSION_ROW";

// Every variable that can outrank LANG for the C library or fontconfig.
const char* const kLocaleVariables[] = {"LC_ALL",  "LC_CTYPE",   "LC_MESSAGES", "LC_COLLATE",
                                        "LC_TIME", "LC_NUMERIC", "LANGUAGE",    "FC_LANG"};

constexpr int kChildTimeoutMs = 240000;

}  // namespace

QString DejaVuOnlyFontConfig() {
  static std::unique_ptr<QTemporaryDir> dir;
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    QFile conf(dir->filePath(QStringLiteral("fonts.conf")));
    if (!conf.open(QIODevice::WriteOnly)) {
      qFatal("cannot write %s", qPrintable(conf.fileName()));
    }
    conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                              "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                              "<fontconfig>\n"
                              "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                              "  <cachedir>%1</cachedir>\n"
                              "</fontconfig>\n")
                   .arg(dir->filePath(QStringLiteral("cache")))
                   .toUtf8());
  }
  return dir->filePath(QStringLiteral("fonts.conf"));
}

void UseTheTestsLocale() {
  if (qEnvironmentVariableIsSet(kChildMark)) {
    return;
  }
  for (const char* name : kLocaleVariables) {
    qunsetenv(name);
  }
  qputenv("LANG", "C.UTF-8");
}

QString JapaneseLocaleDir() {
  static std::unique_ptr<QTemporaryDir> dir;
  static bool built = false;
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("ja_JP"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), dir->filePath(QStringLiteral("ja_JP.UTF-8"))});
    built = localedef.waitForFinished(60000) && localedef.exitStatus() == QProcess::NormalExit &&
            localedef.exitCode() == 0;
  }
  return built ? dir->path() : QString();
}

RowRun RunRowIn(const SessionEnvironment& environment) {
  RowRun run;
  if (qEnvironmentVariableIsSet(kChildMark)) {
    run.here = true;
    return run;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : kLocaleVariables) {
    env.remove(QString::fromLatin1(name));
  }
  for (auto it = environment.begin(); it != environment.end(); ++it) {
    env.insert(it.key(), it.value());
  }
  env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));

  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  const QString row = QString::fromUtf8(QTest::currentTestFunction()) + u':' +
                      QString::fromUtf8(QTest::currentDataTag());
  child.start(QCoreApplication::applicationFilePath(), {row});
  const bool finished = child.waitForFinished(kChildTimeoutMs);
  if (!finished) {
    child.kill();
    child.waitForFinished();
  }
  run.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
  if (!run.passed) {
    QStringList told;
    for (auto it = environment.begin(); it != environment.end(); ++it) {
      told << it.key() + u'=' + it.value();
    }
    run.output = QStringLiteral("row %1 with %2 %3:\n%4")
                     .arg(row, told.join(u' '),
                          finished ? QStringLiteral("failed (exit %1)").arg(child.exitCode())
                                   : QStringLiteral("did not finish"),
                          QString::fromLocal8Bit(child.readAll()));
  }
  return run;
}

}  // namespace minasera::testing
