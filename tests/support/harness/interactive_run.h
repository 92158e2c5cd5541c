// A run of the program that the test drives step by step, as a user at a console would.
//
//   Interactive_Run run(program, Console_Kind::Pseudo_Terminal);
//   EXPECT_EQ(run.Wait_For_Output(8), "Enter N\n");
//   run.Type("5\n");
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "support/harness/program_under_test.h"
#include "support/harness/run_result.h"

namespace test_support {

enum class Console_Kind {
  Pipes,            // standard input, output and error are pipes
  Pseudo_Terminal,  // standard input and output are the slave side of a pseudo-terminal with echo
                    // and output processing turned off (so bytes arrive exactly as written);
                    // standard error is a pipe
};

// Read what the program has written so far, type something, look again. The deadline covers the
// whole run; once it has passed, every wait returns at once and the child is killed.
class Interactive_Run {
 public:
  Interactive_Run(const Program_Under_Test& program, Console_Kind kind,
                  std::chrono::milliseconds timeout = Default_Timeout);
  ~Interactive_Run();
  Interactive_Run(const Interactive_Run&) = delete;
  Interactive_Run& operator=(const Interactive_Run&) = delete;

  const std::string& Harness_Error() const { return harness_error_; }

  // Waits until at least `count` bytes of standard output have arrived in all, standard output has
  // ended, or the deadline has passed; returns the whole standard output so far.
  std::string Wait_For_Output(std::size_t count);
  // Types the bytes; returns false when the child ended (or the deadline passed) before taking them.
  bool Type(std::string_view bytes);
  // Ends the input: closes the pipe, or types the terminal's end-of-file character.
  void End_Input();
  // Closes the harness's read end of standard output (pipes only), so that later writes fail.
  void Close_Output_Reader();
  // True when the child has already ended (or was killed at the deadline). Never waits.
  bool Has_Ended();
  // True when the deadline passed and the child was killed.
  bool Timed_Out() const;
  // Waits until the child sleeps in the kernel, as a program blocked in a read of its input does;
  // false when it ended first or the deadline passed.
  bool Wait_Until_Asleep();
  // Sends the signal to the child, as another process would; false when it has already ended.
  bool Send_Signal(int signal);
  // Waits for the end within the deadline (killing the child at the deadline) and gives the result;
  // the input is not ended first, so a child that waits for more input is reported as hung.
  Run_Result Finish();

 private:
  struct Child;
  Child* child_ = nullptr;
  std::string harness_error_;
  Console_Kind kind_;
};

}  // namespace test_support
