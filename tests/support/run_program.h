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

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Long enough for the slowest legitimate run (ten megabytes of input under sanitizers); a run that
// takes longer is taken to hang.
inline constexpr std::chrono::milliseconds Default_Timeout{20000};

// The platform that the program was built for: it decides how a line ends in its output.
enum class Program_Platform {
  Linux,    // a line ends in LF
  Windows,  // its runtime's text mode writes each LF as CR LF (and reads CR LF as LF)
};

// The program that the tests run, and how it is started.
struct Program_Under_Test {
  std::string path;
  std::string launcher;  // run as `launcher path` (a name is looked up in PATH); empty: run directly
  Program_Platform platform = Program_Platform::Linux;

  // The bytes that the program writes for a text whose lines end in LF.
  std::string Platform_Text(std::string_view text) const;
  bool Is_Windows() const { return platform == Program_Platform::Windows; }
  // "quimbel.exe (Windows, through wine)": for the account of a test run.
  std::string Description() const;
};

// The program named by the environment, by default the one given:
//   QUIMBEL_E2E_PROGRAM   the program's path (default: `built`)
//   QUIMBEL_E2E_LAUNCHER  the program that starts it, such as wine (default: none)
//   QUIMBEL_E2E_PLATFORM  "windows" or "linux" (default: linux)
// An unknown platform name is reported on standard error and ends the test program.
Program_Under_Test Program_From_Environment(const std::string& built);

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
  std::size_t address_space_limit = 0;  // bytes of address space (RLIMIT_AS) in the child; 0: inherited
};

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

Run_Result Run_Program(const Program_Under_Test& program, const Run_Options& options);

enum class Console_Kind {
  Pipes,            // standard input, output and error are pipes
  Pseudo_Terminal,  // standard input and output are the slave side of a pseudo-terminal with echo
                    // and output processing turned off (so bytes arrive exactly as written);
                    // standard error is a pipe
};

// A run that the test drives step by step, as a user at a console would: read what the program has
// written so far, type something, look again. The deadline covers the whole run; once it has
// passed, every wait returns at once and the child is killed.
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
  // Waits for the end within the deadline (killing the child at the deadline) and gives the result;
  // the input is not ended first, so a child that waits for more input is reported as hung.
  Run_Result Finish();

 private:
  struct Child;
  Child* child_ = nullptr;
  std::string harness_error_;
  Console_Kind kind_;
};

// Empty when the two byte strings are equal; otherwise a readable account of the difference: where
// the first difference lies (byte offset, line, column) and both texts line by line with every byte
// that is not printable shown as an escape, the differing line marked.
std::string Byte_Difference(std::string_view expected, std::string_view actual);

// The bytes as a quoted C-like literal ("Enter N\n"), cut after `limit` bytes.
std::string Escaped(std::string_view bytes, std::size_t limit = 200);

}  // namespace test_support
