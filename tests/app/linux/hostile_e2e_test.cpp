// quimbel started under conditions that its parent, its limits or the kernel impose: signals blocked
// through exec, system calls that fail at start-up, a file-size limit on its output, and bursts of
// signals sent while it waits. Each run still ends in the dialogue's own output or in a clear
// report with status 1: never by a signal, never hung, never status 0 with output lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/dialogue/expected_dialogue.h"
#include "support/harness/run_program.h"

namespace {

namespace dialogue = test_support::dialogue;
using test_support::Byte_Difference;
using test_support::Console_Kind;
using test_support::Escaped;
using test_support::Failing_System_Call;
using test_support::Interactive_Run;
using test_support::Output_Sink;
using test_support::Program_Under_Test;
using test_support::Run_Options;
using test_support::Run_Result;

// The Linux program (QUIMBEL_E2E_PROGRAM may name another build of it).
const Program_Under_Test Program = test_support::Program_From_Environment(QUIMBEL_BINARY_PATH);

const std::string Prompt(dialogue::Prompt);
const std::string Normal_Output = dialogue::Normal(dialogue::Field_120);
const std::string Exhausted_Output = dialogue::Label_Line_Ended();
const std::string Stack_Overflow_Report = dialogue::Stack_Exhausted();
const std::string Refused_Block_Report = dialogue::Report("STD.IO_EXCEPTIONS.DEVICE_ERROR", "s-fileio:1037");
const std::string Sent_Signal_Report = dialogue::Report("PROGRAM_ERROR", "unhandled signal");

struct Expected {
  int status;
  std::string out;
  std::string err;
};

void Expect_Run(const Run_Result& run, const Expected& want, const std::string& what) {
  EXPECT_TRUE(run.Exited_With(want.status)) << what << ": " << run.Ending();
  EXPECT_EQ(run.stdout_bytes, want.out) << what << "\n" << Byte_Difference(want.out, run.stdout_bytes);
  EXPECT_EQ(run.stderr_bytes, want.err) << what << "\n" << Byte_Difference(want.err, run.stderr_bytes);
}

// ---- signals blocked by the parent

struct Mask_Case {
  const char* what;
  std::vector<int> blocked;
};

const std::vector<Mask_Case>& Mask_Cases() {
  static const std::vector<Mask_Case> cases = {
      {"SIGSEGV blocked", {SIGSEGV}},
      {"every fault signal blocked", {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP}},
      {"every signal blocked", test_support::Every_Signal()},
  };
  return cases;
}

TEST(Blocked_Signals, StackExhaustionIsStillReported) {
  for (const Mask_Case& c : Mask_Cases()) {
    Run_Options options;
    options.input = "2147483647\n";
    options.blocked_signals = c.blocked;
    Expect_Run(Run_Program(Program, options), {1, Exhausted_Output, Stack_Overflow_Report}, c.what);
  }
}

TEST(Blocked_Signals, LeaveTheDialogueAsItIs) {
  const struct {
    const char* input;
    Expected want;
  } runs[] = {
      {"5\n\n", {0, Normal_Output, ""}},
      {"13\n", {0, dialogue::Computation_Error(), ""}},
      {"-1\n", {1, Prompt, dialogue::Report("CONSTRAINT_ERROR", "quimbel:22 range check failed")}},
  };
  for (const auto& run : runs) {
    Run_Options options;
    options.input = run.input;
    options.blocked_signals = test_support::Every_Signal();
    Expect_Run(Run_Program(Program, options), run.want, std::string("every signal blocked, input ") + run.input);
  }
}

// A broken pipe with SIGPIPE blocked: the write is refused all the same.
TEST(Blocked_Signals, ABrokenPipeIsStillARefusedWrite) {
  Run_Options options;
  options.input = "5\n\n";
  options.stdout_sink = Output_Sink::Broken_Pipe;
  options.blocked_signals = test_support::Every_Signal();
  Expect_Run(Run_Program(Program, options), {1, "", Refused_Block_Report}, "stdout a broken pipe");
}

// ---- the fault handler that cannot be installed

// The sanitizers' run-time, when the program has one, installs a signal stack and fault handlers of
// its own before the program starts, and would stop at the failing call itself: it is told to
// leave them to the program. A program without it ignores the variable.
std::string Sanitizers_Leaving_Signals_Alone() {
  const char* const own = std::getenv("ASAN_OPTIONS");
  std::string options = "ASAN_OPTIONS=";
  if (own != nullptr && *own != '\0') options += std::string(own) + ":";
  return options + "use_sigaltstack=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
}

using When = Failing_System_Call::When;

struct Installation_Case {
  const char* what;
  Failing_System_Call call;
  const char* want_message;
};

TEST(Fault_Handler_Installation, AFailureIsReportedPlainlyAtStartUp) {
  const Installation_Case cases[] = {
      // Only the calls that change something: the sanitizers' run-time asks for the signal stack
      // and changes the mask too.
      {"sigaltstack fails", {SYS_sigaltstack, ENOMEM, When::First_Argument_Is_Not, 0},
       "fault handler not installed: sigaltstack failed"},
      {"sigaction fails", {SYS_rt_sigaction, EINVAL}, "fault handler not installed: sigaction failed"},
      {"the fault signals cannot be unblocked", {SYS_rt_sigprocmask, EINVAL, When::First_Argument_Is, SIG_UNBLOCK},
       "fault handler not installed: fault signals blocked"},
  };
  // A normal run too: the program does not start without a handler for its faults.
  for (const char* input : {"5\n\n", "2147483647\n"}) {
    for (const Installation_Case& c : cases) {
      Run_Options options;
      options.input = input;
      options.failing_system_calls = {c.call};
      options.environment = {Sanitizers_Leaving_Signals_Alone()};
      const std::string want_err = dialogue::Report("PROGRAM_ERROR", c.want_message);
      Expect_Run(Run_Program(Program, options), {1, "", want_err}, std::string(c.what) + ", input " + input);
    }
  }
}

// ---- the fault signals unblocked at start-up, then never again

// The handler unblocks the fault signals before each raise, and retries a refusal a few times; a
// kernel that refuses every unblock after start-up's must not keep it there. strace makes every
// rt_sigprocmask after the first fail (the program makes no other before that one).
TEST(Fault_Signal_Unblock, RefusedAfterStartUpStillEndsInTheOutcome) {
#if defined(QUIMBEL_SANITIZED_PROGRAM)
  GTEST_SKIP() << "the sanitizer's runtime changes the signal mask before the program does";
#endif
  if (!Program.launcher.empty()) GTEST_SKIP() << "strace would count the launcher's calls";
  if (system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  const struct {
    const char* input;
    Expected want;
  } runs[] = {
      {"2147483647\n", {1, Exhausted_Output, Stack_Overflow_Report}},
      {"5\n\n", {0, Normal_Output, ""}},
  };
  // Started through env, which finds strace in PATH and becomes it.
  const Program_Under_Test strace{"/usr/bin/env", "", Program.platform};
  for (const auto& run : runs) {
    Run_Options options;
    options.input = run.input;
    options.arguments = {"strace", "-qq", "-o", "/dev/null", "-e", "inject=rt_sigprocmask:error=EINVAL:when=2+",
                         Program.path};
    options.timeout = std::chrono::seconds(10);  // a hang ends here; the run takes a few hundredths
    Expect_Run(Run_Program(strace, options), run.want, std::string("unblock refused after start-up, input ") + run.input);
  }
}

// ---- the stack's huge pages refused

// The kernel may refuse the request for huge pages, and any giving back of memory: the stack is
// then the plain 4 KiB-page stack, with the same outcomes, depth included.
TEST(Huge_Pages_Refused, TheStackIsThePlainOne) {
#if defined(QUIMBEL_SANITIZED_PROGRAM)
  GTEST_SKIP() << "the sanitizer's runtime maps and unmaps its own memory through the same calls";
#endif
  const struct {
    const char* what;
    std::vector<Failing_System_Call> calls;
  } refusals[] = {
      {"madvise fails", {{SYS_madvise, EINVAL}}},
      {"madvise and munmap fail", {{SYS_madvise, EINVAL}, {SYS_munmap, EINVAL}}},
  };
  const struct {
    const char* input;
    Expected want;
  } runs[] = {
      {"5\n\n", {0, Normal_Output, ""}},
      {"100000\n", {0, dialogue::Computation_Error(), ""}},
      {"2147483647\n", {1, Exhausted_Output, Stack_Overflow_Report}},
  };
  for (const auto& refusal : refusals) {
    for (const auto& run : runs) {
      Run_Options options;
      options.input = run.input;
      options.failing_system_calls = refusal.calls;
      Expect_Run(Run_Program(Program, options), run.want, std::string(refusal.what) + ", input " + run.input);
    }
  }
}

// ---- start-up under every address-space limit
//
// Run from this program rather than the stack-end tests': a fork costs in proportion to the
// memory of the process that forks, and theirs holds the dialogue's large inputs.

// Whether N = 5 runs as it should under an address space of `kib` KiB.
bool Runs_Under(std::size_t kib) {
  Run_Options options;
  options.stack_limits = test_support::Stack_Limits::Default_Soft_Limit;
  options.address_space_limit = kib << 10;
  options.input = "5\n\n";
  const Run_Result run = test_support::Run_Program(Program, options);
  return run.Exited_With(0) && run.stdout_bytes == Normal_Output &&
         run.stderr_bytes.empty();
}

// The limits of the list under which N = 5 does not run, the runs spread over a few threads
// (each waits for its own children, which end with it).
std::vector<std::size_t> Failing_Limits(const std::vector<std::size_t>& limits) {
  std::vector<char> runs(limits.size(), 0);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < limits.size(); i = next++) runs[i] = Runs_Under(limits[i]) ? 1 : 0;
  };
  std::vector<std::thread> workers;
  for (unsigned n = std::clamp(std::thread::hardware_concurrency(), 2U, 8U); n > 0; --n) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  std::vector<std::size_t> failing;
  for (std::size_t i = 0; i < limits.size(); ++i) {
    if (runs[i] == 0) failing.push_back(limits[i]);
  }
  return failing;
}

// If the program starts under an address-space limit, it starts under every larger one. Its
// choices change at the smallest limit it runs under (its fault handler's own stack, which has no
// fallback, had), and some 33 and 35 MiB above it (the mapped stack, at its plain size and at the
// size that lets it be placed for huge pages, had; the main thread's stack serves below). A
// memory refused just above each of these, where a little less memory ran, would show as a band of
// a few KiB: the limits there are tried page by page, those between at every 64 KiB.
TEST(Start_Up, NeverFailsUnderALargerAddressSpaceThanOneItRunsUnder) {
#if defined(QUIMBEL_SANITIZED_PROGRAM)
  GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limits leave";
#endif
  if (!Program.launcher.empty()) GTEST_SKIP() << "the limits would bind the launcher " << Program.launcher;
  if (!test_support::Stack_Limits_Available(test_support::Stack_Limits::Default_Soft_Limit)) GTEST_SKIP() << "no hard stack limit above 8 MiB";
  constexpr std::size_t Page_Kib = 4;
  constexpr std::size_t Mib = 1024;
  std::size_t fails = 0;  // KiB, a whole number of pages, as every limit below
  std::size_t runs = 64 * Mib;
  ASSERT_TRUE(Runs_Under(runs)) << "N = 5 does not run under " << runs << " KiB";
  while (runs - fails > Page_Kib) {
    const std::size_t middle = (fails + runs) / 2 / Page_Kib * Page_Kib;
    (Runs_Under(middle) ? runs : fails) = middle;
  }
  std::vector<std::size_t> limits;
  for (std::size_t kib = runs; kib < runs + 40 * Mib;) {
    limits.push_back(kib);
    const std::size_t above = kib - runs;
    const bool near_a_choice = above < 1 * Mib || (above >= 32 * Mib && above < 37 * Mib);
    kib += near_a_choice ? Page_Kib : 64;
  }
  const std::vector<std::size_t> failing = Failing_Limits(limits);
  std::string shown;
  for (std::size_t i = 0; i < failing.size() && i < 20; ++i) shown += " " + std::to_string(failing[i]);
  EXPECT_TRUE(failing.empty()) << "N = 5 runs under " << runs << " KiB of address space, and fails under "
                               << failing.size() << " larger limits of the " << limits.size() << " tried (KiB):" << shown;
}

// ---- a file-size limit on the output

struct File_Size_Case {
  const char* what;
  const char* input;
  Output_Sink stdout_sink;
  Output_Sink stderr_sink;
  long long limit;
  Expected want;
};

TEST(File_Size_Limit, AWritePastItIsRefusedAndReported) {
  const File_Size_Case cases[] = {
      {"stdout a file, no byte allowed", "5\n\n", Output_Sink::Regular_File, Output_Sink::Pipe, 0,
       {1, "", Refused_Block_Report}},
      // "N!=" is cut at the limit; the shutdown's line terminator is refused too, and the report
      // still names the first refusal.
      {"stdout a file, ten bytes allowed", "5\n\n", Output_Sink::Regular_File, Output_Sink::Pipe, 10,
       {1, Normal_Output.substr(0, 10), Refused_Block_Report}},
      {"stdout a file that the whole dialogue fits", "5\n\n", Output_Sink::Regular_File, Output_Sink::Pipe, 100,
       {0, Normal_Output, ""}},
      {"stderr a file, no byte allowed, nothing to report", "5\n\n", Output_Sink::Pipe, Output_Sink::Regular_File, 0,
       {0, Normal_Output, ""}},
      {"stderr a file, no byte allowed, the report lost", "-1\n", Output_Sink::Pipe, Output_Sink::Regular_File, 0,
       {1, Prompt, ""}},
      {"stderr a file, ten bytes allowed, the report cut", "2147483647\n", Output_Sink::Pipe,
       Output_Sink::Regular_File, 10, {1, Exhausted_Output, Stack_Overflow_Report.substr(0, 10)}},
      {"both files, no byte allowed", "-1\n", Output_Sink::Regular_File, Output_Sink::Regular_File, 0, {1, "", ""}},
  };
  for (const File_Size_Case& c : cases) {
    Run_Options options;
    options.input = c.input;
    options.stdout_sink = c.stdout_sink;
    options.stderr_sink = c.stderr_sink;
    options.file_size_limit = c.limit;
    Expect_Run(Run_Program(Program, options), c.want, c.what);
  }
}

// ---- bursts of signals while the program waits
//
// The first signal is sent once the program waits in a read: a signal that lands in the middle of
// the C library's own work (an allocation, say) is raised from there, and what the library was
// doing stays undone.

// True when the text is the report, or the first part of it that was written before a signal
// ended the process: the handling runs once, and nothing follows what it had written.
bool Is_Report_Or_Its_Beginning(std::string_view text, std::string_view report) {
  return report.starts_with(text);
}

struct Burst_Case {
  const char* what;
  std::vector<int> signals;  // sent in turn
  int count;                 // how many in all; 0: until the program has ended
  bool at_closing_wait;      // sent at the closing wait rather than while N is awaited
};

// Sends the case's signals, round after round, and checks that each run ended once, with status 1.
void Check_Bursts(const Burst_Case& c) {
  constexpr int Rounds = 10;
  for (int round = 0; round < Rounds; ++round) {
    Interactive_Run run(Program, Console_Kind::Pipes);
    ASSERT_EQ(run.Harness_Error(), "");
    std::string before = Prompt;
    if (c.at_closing_wait) {
      run.Type("5\n");
      before = Normal_Output;
    }
    ASSERT_EQ(run.Wait_For_Output(before.size()), before) << c.what;
    ASSERT_TRUE(run.Wait_Until_Asleep()) << c.what;
    // A storm goes on until the program has ended; a long one ends anyway.
    const int most = c.count > 0 ? c.count : 100000;
    for (int sent = 0; sent < most && run.Send_Signal(c.signals[static_cast<std::size_t>(sent) % c.signals.size()]);
         ++sent) {
    }
    const Run_Result result = run.Finish();
    const std::string what = std::string(c.what) + ", round " + std::to_string(round);
    EXPECT_TRUE(result.Exited_With(1)) << what << ": " << result.Ending();
    EXPECT_EQ(result.stdout_bytes, before) << what;
    EXPECT_TRUE(Is_Report_Or_Its_Beginning(result.stderr_bytes, Sent_Signal_Report))
        << what << ": standard error " << Escaped(result.stderr_bytes);
  }
}

TEST(Signal_Bursts, EndTheProcessOnceWithStatusOne) {
  const Burst_Case cases[] = {
      {"20 SIGSEGV while N is awaited", {SIGSEGV}, 20, false},
      {"20 SIGSEGV at the closing wait", {SIGSEGV}, 20, true},
  };
  for (const Burst_Case& c : cases) Check_Bursts(c);
}

TEST(Signal_Storms, EndTheProcessOnceWithStatusOne) {
#if defined(QUIMBEL_SANITIZED_PROGRAM)
  // The sanitizer's runtime, which every exit of a sanitized program runs through (its leak check
  // among it), is not written for a storm of signals landing in it: once, on a loaded two-core
  // machine, such a storm left the sanitized program running past its deadline, as no other build
  // has ever done. The bursts above run in every build, the storms in every other one.
  GTEST_SKIP() << "a storm of signals lands in the sanitizer's own runtime";
#endif
  const Burst_Case cases[] = {
      {"a storm of SIGSEGV", {SIGSEGV}, 0, false},
      {"a storm of every fault signal", {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP}, 0, false},
  };
  for (const Burst_Case& c : cases) Check_Bursts(c);
}

// One signal alone: its handling runs to the end, and the report is whole.
TEST(Signal_Bursts, OneSignalGivesTheWholeReport) {
  Interactive_Run run(Program, Console_Kind::Pipes);
  ASSERT_EQ(run.Harness_Error(), "");
  ASSERT_EQ(run.Wait_For_Output(Prompt.size()), Prompt);
  ASSERT_TRUE(run.Wait_Until_Asleep());
  ASSERT_TRUE(run.Send_Signal(SIGSEGV));
  Expect_Run(run.Finish(), {1, Prompt, Sent_Signal_Report}, "one SIGSEGV while N is awaited");
}

}  // namespace
