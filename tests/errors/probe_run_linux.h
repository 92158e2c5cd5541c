// Runs a program with one argument under a chosen stack limit, and captures how it ends.
//
//   const Probe_Run run = Run_Probe(FAULT_PROBE_PATH, "null-read", Stack_Limits::Default_Soft_Limit);
//   EXPECT_EQ(run.status, 1);
#pragma once

#include <string>

namespace test_support {

// The stack limits that the program starts under.
enum class Stack_Limits {
  Default_Soft_Limit,  // soft 8 MiB, hard unlimited: the usual start of a shell's child
  No_Soft_Limit,       // soft and hard unlimited
  Low_Hard_Limit,      // soft and hard 8 MiB: the main thread's stack cannot reach 32 MiB
};

struct Probe_Run {
  std::string harness_error;  // not empty when the run could not be made or timed out
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when a signal ended the program
  int signal = 0;   // the signal that ended it, if one did
};

// True when this process may start a child under the limits (the hard limit may only be lowered).
bool Limits_Available(Stack_Limits limits);

// Runs program with argument; a run still going after timeout_seconds is killed and reported.
Probe_Run Run_Probe(const std::string& program, const std::string& argument, Stack_Limits limits,
                    int timeout_seconds = 60);

}  // namespace test_support
