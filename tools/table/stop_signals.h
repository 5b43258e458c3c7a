#pragma once

#include <signal.h>
#include <sys/types.h>

namespace minasera::tools {

// What the tool undoes when it is told to stop (SIGTERM, SIGINT, SIGHUP)
// while it waits for its page maker or writes a file: a named temporary
// file is removed, and the child it started is ended with its process
// group (EndChildGroup) and reaped; then the tool ends by the same signal,
// so its caller sees why. The handlers do only async-signal-safe work.
//
// InstallStopHandlers is called once, early in main; without it the watches
// below are kept but nothing acts on them. A stop signal that is ignored
// when it is called (nohup's SIGHUP, SIGINT of a shell's background job)
// stays ignored.
void InstallStopHandlers();

// The child process to end on a stop, the leader of a process group of its
// own; 0 forgets it. A child is forgotten
// before it is reaped, so that a stop never signals a pid that another
// process may have taken.
void WatchChild(pid_t pid);

// The temporary file to remove on a stop (at most 4095 bytes of path, a
// longer one is not watched); nullptr forgets it.
void WatchTempFile(const char* path);

// Holds the stop signals back on the calling thread while it lives, so that
// a child can be started and watched with no stop in between; a stop that
// comes meanwhile acts when it ends.
class StopSignalsHeld {
 public:
  StopSignalsHeld();
  ~StopSignalsHeld();
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

  // The thread's signal mask from before, for a child to start with.
  const sigset_t& MaskBefore() const { return before_; }
  // The stop signals that are not ignored, for a child to start with at
  // their default action; an ignored one stays ignored in the child too.
  const sigset_t& ToDefault() const { return toDefault_; }

 private:
  sigset_t before_;
  sigset_t toDefault_;
};

}  // namespace minasera::tools
