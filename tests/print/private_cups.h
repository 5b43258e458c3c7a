#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace minasera::printing::testing {

// A CUPS daemon of the test's own: configuration, spool, logs and socket in
// one temporary directory, nothing of the machine's setup read or touched.
// Each queue writes every job to <root>/out/<name>.pdf through a filter that
// passes Qt's PDF on unchanged, except where its kind says otherwise.
//
// Construct it before QApplication and before anything talks to libcups:
// it points the process at its socket (CUPS_SERVER), unsets LPDEST and
// PRINTER and gives the process a clean HOME, so no user default leaks in.
// The daemon dies with the test process even when that crashes.
class PrivateCups {
 public:
  enum class Kind {
    Normal,
    Rejecting,     // refuses jobs (cupsreject)
    Stopped,       // paused (cupsdisable): takes jobs and keeps them pending
    Holding,       // holds every job until released (job-hold-until-default=indefinite)
    BrokenOutput,  // its file device lies in a folder that does not exist
    Slow,          // its filter takes kSlowFilterSeconds before it passes the job on
    Margins,       // its PPD leaves kMarginsArea of A4 printable, margins over 10 pt
  };
  // Whether the daemon keeps its finished jobs (PreserveJobHistory): by
  // default it forgets them, so that a finished job is one it no longer
  // knows; kept, a finished job stays known as completed.
  enum class History { Forgotten, Kept };
  struct Queue {
    std::string name;
    Kind kind = Kind::Normal;
  };

  PrivateCups(std::vector<Queue> queues, const std::string& defaultQueue,
              History history = History::Forgotten);
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Empty when the daemon runs with every queue set up.
  const std::string& error() const { return error_; }
  const std::string& socket() const { return socket_; }
  const std::string& root() const { return root_; }
  // Where the queue's device writes; for BrokenOutput in a folder that is
  // never made.
  std::string outputFile(const std::string& queue) const;

  // Runs a CUPS client program (lpadmin, cupsreject ...) against this
  // daemon; true when it exits 0. Its output goes to *output if given.
  bool run(const std::vector<std::string>& argv, std::string* output = nullptr) const;
  // run, tried again a few times before it counts as failed.
  bool runSetup(const std::vector<std::string>& argv, std::string* output) const;

  // Jobs of the queue not yet completed: how many (-1 when the daemon
  // does not answer), and their ids.
  int pendingJobs(const std::string& queue) const;
  std::vector<int> activeJobs(const std::string& queue) const;
  // Waits until the queue has no pending job and its output file is not
  // empty; false after timeoutMs.
  bool waitForOutput(const std::string& queue, int timeoutMs) const;

  // The daemon frozen (SIGSTOP: it keeps its socket and answers nothing)
  // and thawed again. A frozen daemon is thawed by itself after atMost,
  // so that a wait on it that has no bound of its own ends and the test
  // fails on the time it took rather than on CTest's timeout; thawedByItself
  // says whether that happened since the last pause.
  void pause(std::chrono::milliseconds atMost = kLongestFreeze);
  void resume();
  bool thawedByItself() const;
  static constexpr std::chrono::milliseconds kLongestFreeze{6000};
  // The daemon killed outright (SIGKILL), as a crash would, and started
  // again with the queues set up afresh (a killed cupsd may not have
  // written its printers.conf yet). restart() is false
  // when it does not come back; error() says why.
  void killDaemon();
  bool restart();

  // Makes this process's CUPS clients (libcups, Qt) talk to socketPath,
  // e.g. one where no server listens; pointClientsHere() undoes it.
  static void pointClientsAt(const std::string& socketPath);
  void pointClientsHere() const { pointClientsAt(socket_); }

 private:
  bool start();
  void stop();
  // Adds the queues and the default; false with error_ set on failure.
  bool setUpQueues();

  std::string root_;
  std::string socket_;
  std::string error_;
  int pid_ = -1;
  std::vector<Queue> queues_;
  std::string defaultQueue_;
  History history_;

  // The thaw that ends a freeze by itself.
  void StopThaw();
  mutable std::mutex thawMutex_;
  std::condition_variable thawWake_;
  bool thawCancelled_ = false;
  bool thawedByItself_ = false;
  std::thread thaw_;
};

// How long a Slow queue's filter sits on each job before passing it on.
inline constexpr int kSlowFilterSeconds = 3;

// The printable area of a Margins queue's A4 sheet, as its PPD's
// ImageableArea gives it: points from the lower left corner of the sheet
// held upright, so 14 pt left and right, 18 pt top and bottom.
inline constexpr const char* kMarginsArea = "14 18 581 824";

// The first of the programs not found on PATH (or /usr/sbin), or empty.
std::string MissingProgram(const std::vector<std::string>& programs);

// What a test program does when a prerequisite is missing: prints why and
// returns the exit status, a failure under CI (env CI=true), else the
// CTest skip code 77.
int PrerequisiteMissing(const std::string& why);
inline constexpr int kSkipExitCode = 77;

}  // namespace minasera::printing::testing
