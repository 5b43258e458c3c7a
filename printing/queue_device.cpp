#include "printing/queue_device.h"

#include <QPrinterInfo>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "printing/cups/waiting_windows.h"

namespace minasera::printing {

namespace {

using Clock = std::chrono::steady_clock;

// How long the service may be silent before the windows are given a
// chance to repaint.
constexpr std::chrono::milliseconds kPoll{200};

// Shared by the waiting thread and the one that makes the printer; whoever
// comes last lets go of it.
struct Opening {
  std::mutex mutex;
  std::condition_variable ready;
  bool done = false;
  bool abandoned = false;
  QueueDevice device;
};

void Open(const std::shared_ptr<Opening>& opening, const QString& name) {
  QueueDevice device;
  device.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  const QPrinterInfo info = QPrinterInfo::printerInfo(name);
  if (info.isNull()) {
    // A QPrinter without a queue name prints on the default queue.
    device.printer.reset();
    device.trouble = PrintTrouble::PrinterRemoved;
  } else {
    device.printer->setPrinterName(info.printerName());
  }
  const std::lock_guard lock(opening->mutex);
  if (opening->abandoned) {
    return;  // device goes with this thread
  }
  opening->device = std::move(device);
  opening->done = true;
  opening->ready.notify_one();
}

}  // namespace

QueueDevice OpenQueueDevice(const QString& name, PrintDeadline deadline) {
  auto opening = std::make_shared<Opening>();
  std::thread(Open, opening, name).detach();

  WaitingWindows waiting;
  std::unique_lock lock(opening->mutex);
  while (!opening->ready.wait_until(lock, std::min(deadline, Clock::now() + kPoll),
                                    [&] { return opening->done; })) {
    if (Clock::now() >= deadline) {
      opening->abandoned = true;
      QueueDevice late;
      late.trouble = PrintTrouble::ServerNotAnswering;
      return late;
    }
    lock.unlock();
    waiting.StillWaiting();
    lock.lock();
  }
  return std::move(opening->device);
}

}  // namespace minasera::printing
