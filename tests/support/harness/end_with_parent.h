// A child that the tests start ends with the test program, however that ends: a deadline that
// the harness meets kills the child itself, but a test program killed at ctest's own timeout, or
// ended by a crash, would leave a hung child running, reparented, for as long as it hangs.
//
//   const pid_t parent = getpid();
//   if (fork() == 0) {
//     End_With_Parent(parent);  // first thing in the child
//     ...
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace test_support {

// In a forked child: killed when the thread that forked it ends (the thread, not the process: a
// test that forks from a thread of its own waits for the child on that thread). `parent` is that
// process, read before the fork: one already gone ends the child at once. Kept across exec.
inline void End_With_Parent(pid_t parent) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
}

}  // namespace test_support
