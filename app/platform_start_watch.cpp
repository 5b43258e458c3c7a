#include "app/platform_start_watch.h"

#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <mutex>
#include <vector>

#include "app/command_line.h"

namespace minasera::app {

namespace {

struct Held {
  QtMsgType type;
  QByteArray file;
  int line;
  QByteArray function;
  QByteArray category;
  QString message;
};

std::mutex g_mutex;
std::string g_failureLine;
std::vector<Held> g_held;
QtMessageHandler g_before = nullptr;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    // Qt aborts once this returns; the platform it could not open is all
    // the user needs to hear.
    std::string_view rest = g_failureLine;
    while (!rest.empty()) {
      const ssize_t n = write(STDERR_FILENO, rest.data(), rest.size());
      if (n <= 0) {
        break;
      }
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    _exit(kExitFailure);
  }
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_held.push_back({type, context.file, context.line, context.function, context.category, message});
}

}  // namespace

PlatformStartWatch::PlatformStartWatch(std::string failureLine) {
  g_failureLine = std::move(failureLine);
  g_before = qInstallMessageHandler(Hold);
}

PlatformStartWatch::~PlatformStartWatch() {
  qInstallMessageHandler(g_before);
  std::vector<Held> held;
  {
    const std::lock_guard<std::mutex> lock(g_mutex);
    held.swap(g_held);
  }
  for (const Held& h : held) {
    const QMessageLogContext context(h.file.isNull() ? nullptr : h.file.constData(), h.line,
                                     h.function.isNull() ? nullptr : h.function.constData(),
                                     h.category.isNull() ? nullptr : h.category.constData());
    qt_message_output(h.type, context, h.message);
  }
}

}  // namespace minasera::app
