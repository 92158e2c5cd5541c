// Runs a program the way a user would and captures what it does: its standard input from a pipe,
// a regular file, a pseudo-terminal or a hostile source; its standard output and standard error
// through pipes (or into hostile sinks); its exit status or terminating signal. Every run has a
// deadline: a child still running at the deadline is killed and the run is reported as hung.
// The program may be a Windows one, started through a launcher (wine).
//
//   const Program_Under_Test program = Program_From_Environment(QUIMBEL_BINARY_PATH);
//   Run_Options options;
//   options.input = "5\n\n";
//   const Run_Result result = Run_Program(program, options);
//   EXPECT_TRUE(result.Exited_With(0)) << result.Ending();
//   EXPECT_EQ(result.stdout_bytes, program.Platform_Text("Enter N\n..."));
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "support/bytes/byte_difference.h"
#include "support/bytes/escaped.h"
#include "support/harness/interactive_run.h"
#include "support/harness/program_under_test.h"
#include "support/harness/run_result.h"
#include "support/harness/system_call_filter.h"

namespace test_support {

enum class Input_Source {
  Pipe,            // the bytes go through a pipe, which the harness closes once they are written
  Pipe_Held_Open,  // the bytes go through a pipe that stays open until the child has ended, so a
                   // child that reads past them waits for ever (and is reported as hung)
  Regular_File,    // the bytes are in an unlinked temporary regular file
  Closed,          // descriptor 0 is not open in the child
  Directory,       // descriptor 0 is open on a directory, so every read fails
  Null_Device,     // /dev/null: end of input at once
};

enum class Output_Sink {
  Pipe,          // captured through a pipe
  Regular_File,  // captured from an unlinked temporary regular file once the child has ended
  Full_Device,   // /dev/full: every write fails with ENOSPC
  Closed,        // the descriptor is not open in the child
  Broken_Pipe,   // a pipe whose read end is closed before the child starts: writes get EPIPE
  Stdout,        // for standard error only: the descriptor of standard output, so that
                 // stdout_bytes holds both streams in the order they were written
};

// The stack limits (RLIMIT_STACK) that the program starts under.
enum class Stack_Limits {
  Inherited,           // this process's own
  Default_Soft_Limit,  // soft 8 MiB, hard unlimited: the usual start of a shell's child
  No_Soft_Limit,       // soft and hard unlimited
  Low_Hard_Limit,      // soft and hard 8 MiB: the main thread's stack cannot grow to 32 MiB
};

// True when this process may start a child under the limits (a hard limit may only be lowered).
bool Stack_Limits_Available(Stack_Limits limits);

struct Run_Options {
  std::string input;  // the bytes of standard input, for Pipe, Pipe_Held_Open and Regular_File
  Input_Source input_source = Input_Source::Pipe;
  Output_Sink stdout_sink = Output_Sink::Pipe;
  Output_Sink stderr_sink = Output_Sink::Pipe;
  std::chrono::milliseconds timeout = Default_Timeout;
  std::vector<std::string> arguments;  // given to the program after its name
  Stack_Limits stack_limits = Stack_Limits::Inherited;
  // Blocked in the program as it starts, as a parent's signal mask passes through exec.
  std::vector<int> blocked_signals;
  // The program's file-size limit (RLIMIT_FSIZE, `ulimit -f`) in bytes; below 0, this process's own.
  long long file_size_limit = -1;
  // Made to fail from the program's first instruction on.
  std::vector<Failing_System_Call> failing_system_calls;
  // "NAME=value" added to the program's environment, in place of this process's NAME if it has one.
  std::vector<std::string> environment;
  std::size_t address_space_limit = 0;  // bytes of address space (RLIMIT_AS) in the child; 0: inherited
};

// Every signal, for Run_Options::blocked_signals (the kernel never blocks SIGKILL and SIGSTOP).
std::vector<int> Every_Signal();

Run_Result Run_Program(const Program_Under_Test& program, const Run_Options& options);

}  // namespace test_support
