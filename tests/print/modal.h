#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "printing/printer_select.h"

namespace minasera::printing::testing {

// A modal window blocks the test, so what the test does in it is armed
// before the call that shows it: once a widget of type W is the active
// modal one, act runs on it (and is expected to close it). A watchdog
// closes that widget if it is still open after watchdogMs and gives up
// waiting for it, so a test that went wrong fails instead of hanging.
template <typename W>
void WhenModal(std::function<void(W&)> act, int watchdogMs = 10000) {
  struct Watch {
    QTimer poll;
    QPointer<QWidget> seen;
  };
  auto watch = std::make_shared<Watch>();
  watch->poll.setInterval(5);
  QObject::connect(&watch->poll, &QTimer::timeout, [w = watch.get(), act] {
    if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
      w->poll.stop();
      w->seen = modal;
      act(*modal);
    }
  });
  watch->poll.start();
  QTimer::singleShot(watchdogMs, qApp, [watch] {
    watch->poll.stop();
    if (watch->seen && watch->seen->isVisible()) {
      watch->seen->close();
    }
  });
}

inline void WhenChooserOpens(std::function<void(printerselect&)> act) {
  WhenModal<printerselect>(std::move(act));
}

}  // namespace minasera::printing::testing
