// End-to-end tests of where quimbel's stack ends: under limits set in the child (address space,
// stack) and under valgrind with its own fixed main stack, the largest N still ends in the
// report of stack exhaustion, and a small N still works.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "support/dialogue/expected_dialogue.h"
#include "support/harness/run_program.h"

namespace {

namespace dialogue = test_support::dialogue;
using test_support::Byte_Difference;
using test_support::Program_Under_Test;
using test_support::Run_Options;
using test_support::Run_Result;
using test_support::Stack_Limits;

const Program_Under_Test Program = test_support::Program_From_Environment(QUIMBEL_BINARY_PATH);

struct Limits_Case {
  const char* name;
  std::size_t address_space_mib;  // 0: inherited
  Stack_Limits stack_limits;
};

// Address spaces too small for the mapped stack (the main thread's stack serves and runs out of
// address space before its 32 MiB), and a hard stack limit whose mapping fails too.
constexpr Limits_Case Limits_Cases[] = {
    {"address space 16 MiB", 16, Stack_Limits::Default_Soft_Limit},
    {"address space 24 MiB", 24, Stack_Limits::Default_Soft_Limit},
    {"address space 32 MiB", 32, Stack_Limits::Default_Soft_Limit},
    {"address space 24 MiB, no stack limit", 24, Stack_Limits::No_Soft_Limit},
    {"address space 24 MiB, hard stack limit 8 MiB", 24, Stack_Limits::Low_Hard_Limit},
    {"hard stack limit 8 MiB", 0, Stack_Limits::Low_Hard_Limit},
};

struct Input_Case {
  const char* input;
  std::string want_out;
  std::string want_err;
  int want_status;
};

const Input_Case Input_Cases[] = {
    {"5\n\n", dialogue::Normal(dialogue::Field_120), "", 0},
    {"2147483647\n", dialogue::Label_Line_Ended(), dialogue::Stack_Exhausted(), 1},
};

void Expect_Runs(const Program_Under_Test& program, const std::string& where, const Run_Options& limits) {
  for (const Input_Case& c : Input_Cases) {
    Run_Options options = limits;
    options.input = c.input;
    const Run_Result run = test_support::Run_Program(program, options);
    EXPECT_TRUE(run.Exited_With(c.want_status)) << where << ", input " << c.input << ": " << run.Ending();
    EXPECT_EQ(Byte_Difference(program.Platform_Text(c.want_out), run.stdout_bytes), "") << where;
    EXPECT_EQ(Byte_Difference(program.Platform_Text(c.want_err), run.stderr_bytes), "") << where;
  }
}

// Why the limits cannot be set on the program itself; empty when they can.
std::string Why_Limits_Cannot_Hold() {
  if (!Program.launcher.empty()) return "the limits would bind the launcher " + Program.launcher + ", not the program";
#if defined(QUIMBEL_SANITIZED_PROGRAM)
  return "the sanitizer's shadow memory needs more address space than the limits leave";
#else
  return {};
#endif
}

TEST(Stack_End, ExhaustionIsKnownWhereverTheLimitsEndTheStack) {
  if (const std::string why = Why_Limits_Cannot_Hold(); !why.empty()) GTEST_SKIP() << why;
  for (const Limits_Case& c : Limits_Cases) {
    if (!test_support::Stack_Limits_Available(c.stack_limits)) continue;
    Run_Options options;
    options.stack_limits = c.stack_limits;
    options.address_space_limit = c.address_space_mib << 20;
    Expect_Runs(Program, c.name, options);
  }
}

// Whether N gives the computation error, status 0 and nothing on standard error, under the limits.
bool Computes(Run_Options options, long n) {
  options.input = std::to_string(n) + "\n";
  const Run_Result run = test_support::Run_Program(Program, options);
  return run.Exited_With(0) && run.stdout_bytes == Program.Platform_Text(dialogue::Computation_Error()) &&
         run.stderr_bytes.empty();
}

// The main thread's stack that serves in place of the mapped one is grown to 32 MiB, not left at
// the usual 8 MiB: under a 32 MiB address space, where some 29 MiB are left for it, it holds twice
// the activations that a stack held at 8 MiB by the hard limit holds, whatever a build's frames
// (131,000 of g++'s 64 bytes there).
TEST(Stack_End, TheFallbackStackIsGrownBeyondTheUsualLimit) {
  if (const std::string why = Why_Limits_Cannot_Hold(); !why.empty()) GTEST_SKIP() << why;
  if (!test_support::Stack_Limits_Available(Stack_Limits::Default_Soft_Limit)) GTEST_SKIP() << "no hard stack limit above 8 MiB";
  constexpr std::size_t Address_Space = std::size_t{32} << 20;
  Run_Options held;
  held.stack_limits = Stack_Limits::Low_Hard_Limit;
  held.address_space_limit = Address_Space;
  long computes = 13;
  long exhausts = 1 << 20;  // 8 bytes an activation would not fit 8 MiB
  ASSERT_TRUE(Computes(held, computes));
  ASSERT_FALSE(Computes(held, exhausts));
  while (exhausts - computes > computes / 64) {  // to within 2 %: enough for twice it
    const long middle = computes + (exhausts - computes) / 2;
    (Computes(held, middle) ? computes : exhausts) = middle;
  }
  Run_Options grown;
  grown.stack_limits = Stack_Limits::Default_Soft_Limit;
  grown.address_space_limit = Address_Space;
  EXPECT_TRUE(Computes(grown, 2 * computes)) << "the deepest N on a stack held at 8 MiB is " << computes
                                              << ", and the grown stack does not compute twice that";
}

// Asked of the program itself, whichever compiler built it and the tests.
bool Valgrind_Cannot_Read_Debugging_Information() {
  Run_Options options;
  options.input = "5\n\n";
  options.timeout = std::chrono::minutes(1);
  const Run_Result run = test_support::Run_Program({Program.path, "valgrind", Program.platform}, options);
  return run.stderr_bytes.find("debuginfo reader") != std::string::npos;
}

// valgrind runs the program's main thread on a stack of its own making, 8 MiB unless told
// otherwise, whatever the program does with its stack limit.
TEST(Stack_End, ExhaustionIsKnownUnderValgrindsOwnMainStack) {
  if (!Program.launcher.empty() || Program.Is_Windows()) GTEST_SKIP() << "the program already runs through a launcher";
#if defined(QUIMBEL_SANITIZED_PROGRAM)
  GTEST_SKIP() << "valgrind does not run a sanitized program";
#endif
  if (access(VALGRIND_LAUNCHER, X_OK) != 0 || system("valgrind --version >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "valgrind is not installed";
  if (Valgrind_Cannot_Read_Debugging_Information()) {
    GTEST_SKIP() << "Debian 12's valgrind cannot read the program's debugging information (clang's DWARF 5)";
  }
  const Program_Under_Test under_valgrind{Program.path, VALGRIND_LAUNCHER, Program.platform};
  Run_Options options;
  options.timeout = std::chrono::minutes(2);
  Expect_Runs(under_valgrind, "under valgrind", options);
}

}  // namespace
