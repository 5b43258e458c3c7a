#pragma once

#include <QString>

namespace minasera::printing {

// What the print service says about one queue, asked just before printing.
// Qt's CUPS engine hands the job over without looking at the answer, so
// this is the only way to learn that a job would go nowhere.
struct QueueState {
  bool exists = false;     // the service knows the queue
  bool accepting = false;  // it takes new jobs
  bool stopped = false;    // it takes jobs but holds them until resumed
  QString reason;          // why it is missing, refusing or stopped, with the service's words
};

// Asks the print service on this thread. An empty name is no queue (the
// service would otherwise answer for its default). When the service cannot
// be reached the queue counts as missing, with the service's error.
QueueState CheckQueue(const QString& deviceName);

// Whether the last request of this thread to the print service failed, and
// its message. Read right after a job was handed over: that request was the
// job's submission.
bool LastRequestFailed(QString* message);

}  // namespace minasera::printing
