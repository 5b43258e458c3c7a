#pragma once

#include <sys/types.h>

namespace minasera::tools {

// What the tool undoes when it is told to stop (SIGTERM, SIGINT, SIGHUP)
// while it waits for its page maker or writes a file: the child it started
// is sent SIGTERM and a named temporary file is removed; then the tool ends
// by the same signal, so its caller sees why. The handlers do only
// async-signal-safe work.
//
// InstallStopHandlers is called once, early in main; without it the watches
// below are kept but nothing acts on them.
void InstallStopHandlers();

// The child process to end on a stop; 0 forgets it.
void WatchChild(pid_t pid);

// The temporary file to remove on a stop (at most 4095 bytes of path, a
// longer one is not watched); nullptr forgets it.
void WatchTempFile(const char* path);

}  // namespace minasera::tools
