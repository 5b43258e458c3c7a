#pragma once

#include <sys/types.h>

namespace minasera::tools {

// Waiting for and ending a child process within a time bound. Everything
// here is async-signal-safe (clock_gettime, waitid, nanosleep, kill), so the
// stop handlers use it too. Times are milliseconds of CLOCK_MONOTONIC.

// How long an ended child is given between SIGTERM and SIGKILL.
inline constexpr long long kChildGraceMs = 1000;

// Now on CLOCK_MONOTONIC, in whole milliseconds (rounded down).
long long MonotonicMs();

// The deadline ms milliseconds from now: the first whole millisecond at or
// after that instant, so that a wait that ends once MonotonicMs() reaches
// it has lasted at least ms, never up to one less.
long long DeadlineAfterMs(long long ms);

// Waits until the child pid has ended or the clock reaches deadlineMs,
// whichever comes first, without reaping it: an ended child stays a zombie,
// so its pid cannot go to another process before ReapChild. True when it
// has ended (or is no child of ours any more), false at the deadline.
bool ChildEndedBy(pid_t pid, long long deadlineMs);

// Ends the child pid, which leads a process group of its own, with all of
// that group: SIGTERM to the group; SIGKILL to it once the child has ended
// or graceMs have passed, for whatever of the group is still there; then
// waits for the child's end. Like ChildEndedBy, it does not reap: the ended
// child keeps its pid, and so the group's id, from going to another
// process meanwhile.
void EndChildGroup(pid_t pid, long long graceMs);

// Reaps the ended child pid and returns its wait status; -1 when it is no
// child of ours (already reaped).
int ReapChild(pid_t pid);

}  // namespace minasera::tools
