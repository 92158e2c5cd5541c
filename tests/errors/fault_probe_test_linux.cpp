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

// Too little address space for a mapping of the whole stack with its guard, enough for the rest.
constexpr std::size_t Small_Address_Space = 16 * 1024 * 1024;

// The probe runs the request it is given under the limits it starts with.
Run_Result Run_Probe(const char* request, Stack_Limits limits, std::size_t address_space_limit = 0) {
  Run_Options options;
  options.arguments = {request};
  options.stack_limits = limits;
  options.address_space_limit = address_space_limit;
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

// The stack is mapped whatever the stack limits say.
TEST(Fault_Handler, RaisesEachFaultUnderTheUsualStackLimits) { Expect_Fault_Cases(Stack_Limits::Default_Soft_Limit); }

TEST(Fault_Handler, RaisesEachFaultWhenTheStackHadNoLimit) { Expect_Fault_Cases(Stack_Limits::No_Soft_Limit); }

TEST(Fault_Handler, RaisesEachFaultUnderALowHardStackLimit) { Expect_Fault_Cases(Stack_Limits::Low_Hard_Limit); }

TEST(Main_Stack, IsMappedOverAGuardUnderEveryStackLimit) {
  for (const Stack_Limits limits : {Stack_Limits::Default_Soft_Limit, Stack_Limits::No_Soft_Limit, Stack_Limits::Low_Hard_Limit}) {
    if (!Stack_Limits_Available(limits)) continue;
    const Run_Result run = Run_Probe("stack-bounds", limits);
    EXPECT_EQ(run.stdout_bytes, "mapped stack\n") << run.Ending();
  }
}

#if defined(QUIMBEL_SANITIZED_PROGRAM)
constexpr char Address_Space_Skip[] = "the sanitizer's shadow memory needs more address space than the limit leaves";
#else
constexpr char Address_Space_Skip[] = "";
#endif

// Without the address space for the mapping, the main thread's own stack serves, grown as far as
// its hard limit allows, and the program knows where it ends.
TEST(Main_Stack, IsTheMainThreadsOwnWhenNoMappingCanBeHad) {
  if (*Address_Space_Skip != '\0') GTEST_SKIP() << Address_Space_Skip;
  for (const Stack_Limits limits : {Stack_Limits::Default_Soft_Limit, Stack_Limits::Low_Hard_Limit}) {
    if (!Stack_Limits_Available(limits)) continue;
    const Run_Result run = Run_Probe("stack-bounds", limits, Small_Address_Space);
    EXPECT_EQ(run.stdout_bytes, "main thread stack\n") << run.Ending();
  }
}

// Wherever the stack really ends (short of its size when the address space runs out first), its
// exhaustion is known as such.
TEST(Fault_Handler, KnowsStackExhaustionWhereTheAddressSpaceEndsTheStack) {
  if (*Address_Space_Skip != '\0') GTEST_SKIP() << Address_Space_Skip;
  const Fault_Case cases[] = {
      {"stack-overflow", "deep\n", Stack_Overflow, 1},
      {"stack-overflow-outside-regions", "", Stack_Overflow, 1},
      {"stack-overflow-twice", "took STORAGE_ERROR : EXCEPTION_STACK_OVERFLOW\n", Stack_Overflow, 1},
      {"null-read", "", Access_Violation, 1},
      {"read-below-accessible-page", "", "\nraised STORAGE_ERROR : stack overflow (or erroneous memory access)\n", 1},
  };
  for (const Stack_Limits limits : {Stack_Limits::Default_Soft_Limit, Stack_Limits::No_Soft_Limit, Stack_Limits::Low_Hard_Limit}) {
    if (!Stack_Limits_Available(limits)) continue;
    for (const std::size_t address_space : {std::size_t{16} << 20, std::size_t{24} << 20, std::size_t{32} << 20}) {
      for (const Fault_Case& c : cases) {
        const Run_Result run = Run_Probe(c.request, limits, address_space);
        const std::string where = std::string(c.request) + " in " + std::to_string(address_space >> 20) + " MiB";
        EXPECT_TRUE(run.Exited_With(c.want_status)) << where << ": " << run.Ending();
        EXPECT_EQ(run.stderr_bytes, c.want_err) << where;
        EXPECT_EQ(run.stdout_bytes, c.want_out) << where;
      }
    }
  }
}

}  // namespace
