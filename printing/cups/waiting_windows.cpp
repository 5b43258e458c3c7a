#include "printing/cups/waiting_windows.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace minasera::printing {

WaitingWindows::~WaitingWindows() {
  if (busyShown_) {
    QGuiApplication::restoreOverrideCursor();
  }
}

void WaitingWindows::StillWaiting() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return;
  }
  if (!busyShown_) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    busyShown_ = true;
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace minasera::printing
