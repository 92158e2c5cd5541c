// Real processor faults, each in a program of its own (the fault probe), under each way in which
// the program may find its stack: what each fault raised, as a region or the report shows it.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"

namespace {

using test_support::Program_Under_Test;
using test_support::Run_Options;
using test_support::Run_Result;
using test_support::Stack_Limits;
using test_support::Stack_Limits_Available;

// The probe runs the request it is given under the stack limits it starts with.
Run_Result Run_Probe(const char* request, Stack_Limits limits) {
  Run_Options options;
  options.arguments = {request};
  options.stack_limits = limits;
  return test_support::Run_Program(Program_Under_Test{FAULT_PROBE_PATH, "", test_support::Program_Platform::Linux}, options);
}

struct Fault_Case {
  const char* request;
  const char* want_out;
  const char* want_err;
  int want_status;
};

constexpr char Access_Violation[] = "\nraised PROGRAM_ERROR : EXCEPTION_ACCESS_VIOLATION\n";
constexpr char Stack_Overflow[] = "\nraised STORAGE_ERROR : EXCEPTION_STACK_OVERFLOW\n";

const Fault_Case Fault_Cases[] = {
    // The probe of the page above faults too.
    {"null-read", "", Access_Violation, 1},
    // A misaligned address is never probed, though the page above it is readable.
    {"misaligned-read-1", "", Access_Violation, 1},
    {"misaligned-read-2", "", Access_Violation, 1},
    {"read-below-accessible-page", "", "\nraised STORAGE_ERROR : stack overflow (or erroneous memory access)\n", 1},
    {"integer-divide-by-zero", "", "\nraised CONSTRAINT_ERROR : EXCEPTION_INT_DIVIDE_BY_ZERO\n", 1},
    {"float-divide-by-zero", "", "\nraised CONSTRAINT_ERROR : EXCEPTION_FLT_DIVIDE_BY_ZERO\n", 1},
    {"single-step", "", "\nraised PROGRAM_ERROR : EXCEPTION_SINGLE_STEP\n", 1},
    // The report itself is written with the alignment check off again.
    {"misaligned-access-check", "", "\nraised CONSTRAINT_ERROR : EXCEPTION_DATATYPE_MISALIGNMENT\n", 1},
    {"illegal-instruction", "", "\nraised PROGRAM_ERROR : unhandled signal\n", 1},
    // A signal that a process sends carries no failing address: it is no access violation.
    {"sent-signal", "", "\nraised PROGRAM_ERROR : unhandled signal\n", 1},
    // Finalisation ends the open line before the report.
    {"stack-overflow", "deep\n", Stack_Overflow, 1},
    // With no region open, the whole top-level handling runs on the signal stack.
    {"stack-overflow-outside-regions", "", Stack_Overflow, 1},
    // After a raise from the handler, the handler, its stack and the guard serve again.
    {"stack-overflow-twice", "took STORAGE_ERROR : EXCEPTION_STACK_OVERFLOW\n", Stack_Overflow, 1},
    // The first fault's probe faulted; the second fault's probe starts with the mark cleared.
    {"taken-then-again", "took PROGRAM_ERROR : EXCEPTION_ACCESS_VIOLATION\n",
     "\nraised STORAGE_ERROR : stack overflow (or erroneous memory access)\n", 1},
    // A fault while the top-level handling runs ends the process at once: nothing more is written.
    {"fault-in-top-level-handling-of-a-fault", "", "", 1},
    {"fault-in-top-level-handling-of-a-raise", "", "", 1},
    // The whole stack is usable, to within 64 KiB of its end.
    {"stack-depth", "reached\n", "", 0},
};

void Expect_Fault_Cases(Stack_Limits limits) {
  if (!Stack_Limits_Available(limits)) GTEST_SKIP() << "the hard stack limit of this process is too low";
  for (const Fault_Case& c : Fault_Cases) {
    const Run_Result run = Run_Probe(c.request, limits);
    EXPECT_TRUE(run.Exited_With(c.want_status)) << c.request << ": " << run.Ending();
    EXPECT_EQ(run.stderr_bytes, c.want_err) << c.request;
    EXPECT_EQ(run.stdout_bytes, c.want_out) << c.request;
  }
}

TEST(Fault_Handler, RaisesEachFaultOnTheMainThreadsStack) { Expect_Fault_Cases(Stack_Limits::Default_Soft_Limit); }

TEST(Fault_Handler, RaisesEachFaultWhenTheStackHadNoLimit) { Expect_Fault_Cases(Stack_Limits::No_Soft_Limit); }

TEST(Fault_Handler, RaisesEachFaultOnAMappedStack) { Expect_Fault_Cases(Stack_Limits::Low_Hard_Limit); }

TEST(Main_Stack, IsTheMainThreadsOwnWhenTheHardLimitAllows) {
  for (const Stack_Limits limits : {Stack_Limits::Default_Soft_Limit, Stack_Limits::No_Soft_Limit}) {
    if (!Stack_Limits_Available(limits)) continue;
    const Run_Result run = Run_Probe("stack-bounds", limits);
    EXPECT_EQ(run.stdout_bytes, "main thread stack\n") << run.Ending();
  }
}

TEST(Main_Stack, IsMappedOverAGuardWhenTheHardLimitIsLow) {
  const Run_Result run = Run_Probe("stack-bounds", Stack_Limits::Low_Hard_Limit);
  EXPECT_EQ(run.stdout_bytes, "mapped stack\n") << run.Ending();
}

TEST(Signal_Stack, LiesOverAGuardPageWithRoomBeyondTheSystemsMinimum) {
  const Run_Result run = Run_Probe("signal-stack", Stack_Limits::Inherited);
  EXPECT_TRUE(run.Exited_With(0)) << run.Ending();
  EXPECT_EQ(run.stdout_bytes, "guard page below\nwritable\n64 KiB beyond the system's minimum\n");
}

}  // namespace
