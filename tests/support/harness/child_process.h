// One child process started from the program under test, and the harness's ends of its standard
// streams: it starts the child, moves bytes both ways without blocking, and kills it at the
// deadline. Run_Program and Interactive_Run are both made of it.
#pragma once

#include <linux/filter.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "support/harness/program_under_test.h"
#include "support/harness/run_result.h"

namespace test_support::detail {

// A resource limit (setrlimit) that the child starts under.
struct Resource_Limit {
  int resource;      // RLIMIT_STACK, ...
  rlimit value;
  const char* name;  // "stack": the account of a failure says "setting the stack limit"
};

// What the child is given besides its descriptors and arguments.
struct Child_Conditions {
  std::vector<Resource_Limit> limits;  // set in this order; none: this process's own
  std::vector<int> blocked_signals;    // blocked as the program starts; none: no signal blocked
  std::vector<sock_filter> system_call_filter;  // installed just before exec; empty: none
  std::vector<char*> environment;  // the program's, ending in a null pointer; empty: this process's
};

class Process {
 public:
  using Clock = std::chrono::steady_clock;

  std::string error;
  pid_t pid = -1;
  int input_fd = -1;   // the harness's write end of the child's standard input
  int stdout_fd = -1;  // the harness's read end of the child's standard output
  int stderr_fd = -1;  // the harness's read end of the child's standard error
  bool close_input_when_written = false;
  std::string pending;  // input still to be written, from pending_offset on
  std::size_t pending_offset = 0;
  std::size_t input_unwritten = 0;
  std::string out;
  std::string err;
  bool reaped = false;
  int wait_status = 0;
  bool timed_out = false;
  std::chrono::milliseconds timeout{};
  Clock::time_point deadline;

  explicit Process(std::chrono::milliseconds run_timeout);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts the program with the given descriptors as its standard input, output and error (-1: that
  // descriptor is closed in the child), under the conditions. The caller closes its copies
  // afterwards.
  bool Start(const Program_Under_Test& program_under_test, const std::array<int, 3>& child_fds,
             const std::vector<std::string>& program_arguments = {}, const Child_Conditions& conditions = {});

  // Notes the child's end if it has ended; never waits.
  void Reap();
  void Kill();

  bool Input_Pending() const { return pending_offset < pending.size(); }
  // Input the child never took is counted and dropped, and its standard input is closed.
  void Drop_Input();
  bool Outputs_Ended() const { return stdout_fd < 0 && stderr_fd < 0; }

  // Moves bytes between the harness and the child until `done` holds, the child has ended and its
  // outputs are drained, or the deadline passes (the child is then killed). Returns done().
  template <typename Done>
  bool Pump(Done done) {
    if (pid <= 0) return done();  // never started
    std::vector<char> buffer(65536);
    for (;;) {
      if (done()) return true;
      if (Pump_Step(buffer)) return done();
    }
  }

  // The result of the run so far, its outputs moved into it.
  void Fill_Result(Run_Result& result);

 private:
  // One round of Pump: true when nothing more can come (the child has ended and its outputs are
  // drained, or the deadline has passed).
  bool Pump_Step(std::vector<char>& buffer);
  void Write_Some();
};

}  // namespace test_support::detail
