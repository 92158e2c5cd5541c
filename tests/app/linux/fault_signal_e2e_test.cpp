// Fault signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP) sent from outside at moments spread over
// the whole life of quimbel once its fault handler is installed, and over its end above all. A
// preloaded library registers 20,000 empty exit routines, so that the C library's exit lasts long
// enough to be hit often. Every run ends within its deadline in one of three ways: the dialogue's
// own outcome (the signal came too late to matter), the signal's report with status 1, or status 1
// at once, with nothing more written, when the signal came during the top-level handling or the
// normal end's exit. None hangs, none dies by the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/dialogue/expected_dialogue.h"
#include "support/harness/child_process.h"
#include "support/harness/descriptors.h"
#include "support/harness/run_program.h"

namespace {

namespace dialogue = test_support::dialogue;
namespace detail = test_support::detail;
using test_support::Escaped;
using test_support::Program_Under_Test;
using test_support::Run_Result;
using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// The Linux program (QUIMBEL_E2E_PROGRAM may name another build of it).
const Program_Under_Test Program = test_support::Program_From_Environment(QUIMBEL_BINARY_PATH);

constexpr std::array<int, 5> Sent_Signals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
const std::string Sent_Signal_Report = dialogue::Report("PROGRAM_ERROR", "unhandled signal");

// A run takes a few milliseconds; one that is still going after this hangs.
constexpr std::chrono::milliseconds Run_Deadline{5000};

// An input given whole at the start, and what the program makes of it when no signal comes.
struct Dialogue {
  const char* input;
  int status;
  std::string out;
  std::string err;
};

const Dialogue Normal_End{"5\n\n", 0, dialogue::Normal(dialogue::Field_120), ""};
const Dialogue Computation_Error{"13\n", 0, dialogue::Computation_Error(), ""};
const Dialogue Deep_Computation_Error{"100000\n", 0, dialogue::Computation_Error(), ""};
const Dialogue Stack_Exhaustion{"2147483647\n", 1, dialogue::Label_Line_Ended(), dialogue::Stack_Exhausted()};
const Dialogue Negative_N{"-1\n", 1, std::string(dialogue::Prompt),
                          dialogue::Report("CONSTRAINT_ERROR", "quimbel:22 range check failed")};

// The program's environment: this process's, with the library preloaded. A sanitized program's
// run-time would refuse to start with another library loaded before its own, and its leak check
// at exit stops the process's threads by tracing them, which a signal sent then leaves stopped
// for ever: both are turned off. A program without that run-time ignores the variable.
std::vector<std::string> Environment_With_Exit_Routines() {
  std::vector<std::string> environment;
  std::string sanitizer_options = "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0";
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry(*variable);
    if (entry.starts_with("LD_PRELOAD=")) continue;
    if (entry.starts_with("ASAN_OPTIONS=")) {
      sanitizer_options += ":" + std::string(entry.substr(std::strlen("ASAN_OPTIONS=")));
      continue;
    }
    environment.emplace_back(entry);
  }
  environment.push_back(std::string("LD_PRELOAD=") + EXIT_ROUTINES_LIBRARY);
  environment.push_back(sanitizer_options);
  return environment;
}

// True once the child catches every fault signal (its status's SigCgt mask): the handler is in.
bool Handler_Installed(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (!line.starts_with("SigCgt:")) continue;
    const unsigned long long caught = std::strtoull(line.c_str() + std::strlen("SigCgt:"), nullptr, 16);
    for (const int signal : Sent_Signals) {
      if ((caught & (1ULL << (signal - 1))) == 0) return false;
    }
    return true;
  }
  return false;
}

// When the signal goes: once standard output holds `after` (empty: once the handler is installed),
// then after a delay drawn evenly from 0 to `most`. The input is in the pipe from the start, or
// typed just before the delay, so that the program reads it while the delay runs.
struct Moment {
  std::string_view after;
  microseconds most;
  bool typed = false;
};

// One run of the dialogue with one signal sent at the moment.
Run_Result Run_With_Signal(const Dialogue& d, const Moment& moment, int signal, microseconds delay) {
  Run_Result result;
  detail::Process child(Run_Deadline);
  std::array<int, 3> child_fds{-1, -1, -1};
  int input_writer = -1;
  // The input waits in the pipe from the start, or from the moment, so that the program never
  // stops to wait for it after that.
  bool ready = detail::Make_Pipe(child_fds[0], input_writer, result.harness_error) &&
               detail::Make_Pipe(child.stdout_fd, child_fds[1], result.harness_error) &&
               detail::Make_Pipe(child.stderr_fd, child_fds[2], result.harness_error);
  if (ready && !moment.typed && !detail::Write_All(input_writer, d.input)) {
    result.harness_error = "the input could not be written";
    ready = false;
  }
  if (!moment.typed) detail::Close(input_writer);
  if (ready) {
    detail::Set_Non_Blocking(child.stdout_fd);
    detail::Set_Non_Blocking(child.stderr_fd);
    static const std::vector<std::string> environment = Environment_With_Exit_Routines();
    detail::Child_Conditions conditions;
    for (const std::string& variable : environment) {
      conditions.environment.push_back(const_cast<char*>(variable.c_str()));
    }
    conditions.environment.push_back(nullptr);
    ready = child.Start(Program, child_fds, {}, conditions);
    if (!ready) result.harness_error = child.error;
  }
  for (int& descriptor : child_fds) detail::Close(descriptor);
  if (!ready) {
    detail::Close(input_writer);
    return result;
  }
  if (moment.after.empty()) {
    while (!Handler_Installed(child.pid) && Clock::now() < child.deadline) {
      child.Reap();
      if (child.reaped) break;
    }
  } else {
    child.Pump([&] { return child.out.find(moment.after) != std::string::npos; });
  }
  if (moment.typed) {
    // A line of a few bytes fits the pipe whole; a program that has ended no longer reads it.
    static_cast<void>(detail::Write_All(input_writer, d.input));
    detail::Close(input_writer);
  }
  // A sleep, not a busy wait, which on the program's processor would hold the program still.
  if (delay.count() > 0) std::this_thread::sleep_for(delay);
  child.Reap();
  if (!child.reaped) kill(child.pid, signal);
  // The outputs end as the program exits, and its end follows at once: waited for without the
  // harness's pauses, which would make a few hundred runs last seconds longer.
  child.Pump([&] { return child.Outputs_Ended(); });
  while (!child.reaped && Clock::now() < child.deadline) {
    child.Reap();
    std::this_thread::yield();
  }
  child.Pump([] { return false; });
  child.Fill_Result(result);
  return result;
}

// True when `out` is what the program had written when the signal came: the dialogue's output up to
// some point, and the line end that the finalisation writes when the line's counters say that the
// line is not ended. The counters are set after the line's bytes are written, so a signal between
// the two leaves a line that the finalisation ends once more, or one that it leaves open. And the
// C library's one-character write of a line end, interrupted after its write but before it has
// emptied its one-character buffer, leaves that line end pending: the finalisation's own line end
// then writes it a second time, before itself.
bool Is_Output_Up_To_The_Signal(std::string_view out, std::string_view whole) {
  for (int line_ends_added = 0; line_ends_added <= 2; ++line_ends_added) {
    if (whole.starts_with(out)) return true;
    if (!out.ends_with('\n')) return false;
    out.remove_suffix(1);
  }
  return false;
}

enum class Ending { Dialogue_Outcome, Signal_Report, At_Once, Wrong };

Ending Ending_Of(const Dialogue& d, const Run_Result& run) {
  if (run.Exited_With(d.status) && run.stdout_bytes == d.out && run.stderr_bytes == d.err) {
    return Ending::Dialogue_Outcome;
  }
  if (!run.Exited_With(1) || !Is_Output_Up_To_The_Signal(run.stdout_bytes, d.out)) return Ending::Wrong;
  if (run.stderr_bytes == Sent_Signal_Report) return Ending::Signal_Report;
  // Ended at once during the normal end's exit (nothing on standard error), or during the
  // top-level handling of the dialogue's own error (its report cut short, or whole).
  if (run.stdout_bytes == d.out && std::string_view(d.err).starts_with(run.stderr_bytes)) return Ending::At_Once;
  return Ending::Wrong;
}

// Sleeps as short as asked: the delays are tenths of a millisecond, the system's usual slack 50 us.
void Sleep_Precisely() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

struct Moment_Case {
  const char* name;  // the test's name
  const Dialogue* dialogue;
  Moment moment;
  int runs;
};

// Named by its name in the test's account.
void PrintTo(const Moment_Case& c, std::ostream* out) { *out << c.name; }

// Each a test of its own, which ctest runs beside the others.
const Moment_Case Moment_Cases[] = {
    // The end above all: the closing line read, the finalisation, then the exit and its 20,000
    // routines, which last a few tenths of a millisecond.
    {"NormalEnd", &Normal_End, {dialogue::Closing_Prompt, microseconds{300}}, 150},
    {"ComputationErrorEnd", &Computation_Error, {dialogue::Computation_Error_Text, microseconds{300}}, 50},
    // The recursion 100,001 deep, the error's way out through its regions, and the end.
    {"DeepComputationError", &Deep_Computation_Error, {dialogue::Result_Label, microseconds{2000}}, 40},
    // The descent that exhausts the stack, and the top-level handling of its error.
    {"StackExhaustion", &Stack_Exhaustion, {dialogue::Result_Label, microseconds{4000}}, 20},
    // The top-level handling of the dialogue's own error: its finalisation, its report written a
    // character at a time, its exit.
    {"TopLevelHandling", &Negative_N, {dialogue::Prompt, microseconds{100}, true}, 30},
    // From the handler's installation on: the rest of start-up, the dialogue, the end.
    {"WholeLife", &Normal_End, {"", microseconds{300}}, 30},
};

class Fault_Signals : public testing::TestWithParam<Moment_Case> {};

TEST_P(Fault_Signals, EndTheProcessOnceWithinTheDeadline) {
  const Moment_Case& c = GetParam();
  if (!Program.launcher.empty() || Program.Is_Windows()) {
    GTEST_SKIP() << "the library is preloaded into the program itself, and its mask read from Linux's /proc";
  }
  Sleep_Precisely();
#if defined(QUIMBEL_SANITIZED_PROGRAM)
  // The sanitizers' run-time makes each start some 40 ms longer: a quarter of the runs.
  const int runs = (c.runs + 3) / 4;
#else
  const int runs = c.runs;
#endif
  std::mt19937 engine(20261219);
  std::uniform_int_distribution<long long> delay(0, c.moment.most.count());
  std::array<int, 4> endings{};
  for (int run = 0; run < runs; ++run) {
    const int signal = Sent_Signals[static_cast<std::size_t>(run) % Sent_Signals.size()];
    const microseconds wait{delay(engine)};
    const Run_Result result = Run_With_Signal(*c.dialogue, c.moment, signal, wait);
    const Ending ending = Ending_Of(*c.dialogue, result);
    ++endings[static_cast<std::size_t>(ending)];
    EXPECT_NE(ending, Ending::Wrong) << c.name << ", run " << run << ": signal " << signal << " after "
                                     << wait.count() << " us: " << result.Ending() << "\nstandard output "
                                     << Escaped(result.stdout_bytes) << "\nstandard error "
                                     << Escaped(result.stderr_bytes);
  }
  // Not a condition: how the moments fell on this machine, for whoever reads the log.
  std::cout << c.name << ": " << endings[0] << " the dialogue's outcome, " << endings[1] << " the signal's report, "
            << endings[2] << " ended at once, " << endings[3] << " wrong\n";
}

std::string Case_Name(const testing::TestParamInfo<Moment_Case>& run) { return run.param.name; }

INSTANTIATE_TEST_SUITE_P(Moments, Fault_Signals, testing::ValuesIn(Moment_Cases), Case_Name);

}  // namespace
