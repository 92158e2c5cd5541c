// How a run of the program ended, and the deadline that every run has.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace test_support {

// Long enough for the slowest legitimate run (ten megabytes of input under sanitizers); a run that
// takes longer is taken to hang.
inline constexpr std::chrono::milliseconds Default_Timeout{20000};

struct Run_Result {
  std::string harness_error;  // not empty when the harness itself could not make the run
  std::string stdout_bytes;   // empty unless standard output was captured
  std::string stderr_bytes;   // empty unless standard error was captured
  bool timed_out = false;     // the child was still running at the deadline and was killed
  bool exited = false;        // the child ended by exit; exit_status holds its status
  int exit_status = -1;
  bool signalled = false;  // the child was ended by a signal; signal_number holds it
  int signal_number = 0;
  std::size_t input_unwritten = 0;  // input bytes the child never took (it ended first)
  long long timeout_ms = 0;         // the run's deadline, for the account of a hang

  bool Exited_With(int status) const { return harness_error.empty() && !timed_out && exited && exit_status == status; }
  // How the run ended, in words: "exit status 1", "killed by signal 13 (Broken pipe)", "hung: ...".
  std::string Ending() const;
};

}  // namespace test_support
