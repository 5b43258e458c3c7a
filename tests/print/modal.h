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
//
// Both timers belong to scope, an object that lives as long as the test
// that armed them (its host window, or a local QObject): when the test
// returns, they go with it, so an act that never ran cannot run in a later
// test on a window of that test, with references to what has gone.
template <typename W>
void WhenModal(QObject& scope, std::function<void(W&)> act, int watchdogMs = 10000) {
  auto* poll = new QTimer(&scope);
  poll->setInterval(5);
  auto seen = std::make_shared<QPointer<QWidget>>();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, act] {
    if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
      poll->stop();
      *seen = modal;
      act(*modal);
    }
  });
  poll->start();
  QTimer::singleShot(watchdogMs, &scope, [poll = QPointer<QTimer>(poll), seen] {
    if (poll) {
      poll->stop();
    }
    if (*seen && (*seen)->isVisible()) {
      (*seen)->close();
    }
  });
}

inline void WhenChooserOpens(QObject& scope, std::function<void(printerselect&)> act) {
  WhenModal<printerselect>(scope, std::move(act));
}

}  // namespace minasera::printing::testing
