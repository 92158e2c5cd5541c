// Real processor faults, each in a program of its own (the fault probe), under each way in which
// the program may find its stack: what each fault raised, as a region or the report shows it.
//
// The probe may be one cross-built for another architecture, run under an emulator:
//   QUIMBEL_FAULT_PROBE_PROGRAM   the probe's path (default: the one built with this test)
//   QUIMBEL_FAULT_PROBE_LAUNCHER  the program that starts it, such as qemu-aarch64 (default: none)
// The probe tells its architecture; where that architecture's faults differ from x86-64's, the
// table of differences says how and why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "support/harness/run_program.h"

namespace {

using test_support::Program_Under_Test;
using test_support::Run_Options;
using test_support::Run_Result;
using test_support::Stack_Limits;
using test_support::Stack_Limits_Available;

// Too little address space for a mapping of the whole stack with its guard, enough for the rest.
constexpr std::size_t Small_Address_Space = 16 * 1024 * 1024;

std::string Environment(const char* name, const char* otherwise) {
  const char* const value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : otherwise;
}

const Program_Under_Test Probe{Environment("QUIMBEL_FAULT_PROBE_PROGRAM", FAULT_PROBE_PATH),
                               Environment("QUIMBEL_FAULT_PROBE_LAUNCHER", ""), test_support::Program_Platform::Linux};

// The probe runs the request it is given under the limits it starts with.
Run_Result Run_Probe(const char* request, Stack_Limits limits, std::size_t address_space_limit = 0) {
  Run_Options options;
  options.arguments = {request};
  options.stack_limits = limits;
  options.address_space_limit = address_space_limit;
  return test_support::Run_Program(Probe, options);
}

// Debian's name of the probe's architecture ("amd64", "arm64", ...), as the probe tells it.
const std::string& Probe_Architecture() {
  static const std::string architecture = [] {
    std::string told = Run_Probe("architecture", Stack_Limits::Inherited).stdout_bytes;
    if (!told.empty() && told.back() == '\n') told.pop_back();
    return told;
  }();
  return architecture;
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

constexpr char Unhandled_Signal[] = "\nraised PROGRAM_ERROR : unhandled signal\n";
constexpr char Erroneous_Access[] = "\nraised STORAGE_ERROR : stack overflow (or erroneous memory access)\n";

// Where an architecture's outcome differs from the table above, and why. A fault that the
// architecture does not have leaves the probe to end normally, with nothing written.
struct Difference {
  std::string_view architecture;
  bool emulated_only;  // a fact of qemu-user's, not of the processor's
  Fault_Case outcome;
  const char* why;
};

constexpr char No_Trace_Flag[] = "no trace flag that user code can set";
constexpr char No_Alignment_Check[] = "no alignment check that user code can turn on";
constexpr char No_Divide_Trap[] = "its divide instruction gives a result for a zero divisor";
constexpr char No_Float_Trap[] = "its floating-point unit does not trap";

const Difference Differences[] = {
    {"arm64", false, {"integer-divide-by-zero", "", "", 0}, No_Divide_Trap},
    {"arm64", false, {"float-divide-by-zero", "", "", 0}, No_Float_Trap},
    {"arm64", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"arm64", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    {"armhf", false, {"integer-divide-by-zero", "", Unhandled_Signal, 1},
     "with no divide instruction in the baseline, the C runtime's divide helper sends SIGFPE as a process would"},
    {"armhf", false, {"float-divide-by-zero", "", "", 0}, No_Float_Trap},
    {"armhf", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"armhf", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    {"riscv64", false, {"integer-divide-by-zero", "", "", 0}, No_Divide_Trap},
    {"riscv64", false, {"float-divide-by-zero", "", "", 0}, No_Float_Trap},
    {"riscv64", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"riscv64", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    {"ppc64el", false, {"integer-divide-by-zero", "", "", 0}, No_Divide_Trap},
    {"ppc64el", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"ppc64el", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    {"s390x", false, {"misaligned-read-1", "", Erroneous_Access, 1},
     "the kernel reports the failing address rounded down to its page, which is word-aligned"},
    {"s390x", false, {"misaligned-read-2", "", Erroneous_Access, 1},
     "the kernel reports the failing address rounded down to its page, which is word-aligned"},
    {"s390x", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"s390x", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    {"i386", true, {"float-divide-by-zero", "", "", 0}, "qemu-user does not trap x87 exceptions"},
    {"i386", true, {"single-step", "", Unhandled_Signal, 1}, "qemu-user's SIGTRAP carries no trace code"},
    {"i386", true, {"misaligned-access-check", "", "", 0}, "qemu-user has no alignment check"},
};

// The outcome that the probe's architecture gives for the case, and why it differs if it does.
Fault_Case Outcome_Here(const Fault_Case& c, std::string& why) {
  for (const Difference& d : Differences) {
    if (d.architecture != Probe_Architecture() || std::string_view(d.outcome.request) != c.request) continue;
    if (d.emulated_only && Probe.launcher.empty()) continue;
    why = d.why;
    return d.outcome;
  }
  why.clear();
  return c;
}

void Expect_Fault_Cases(Stack_Limits limits) {
  if (!Stack_Limits_Available(limits)) GTEST_SKIP() << "the hard stack limit of this process is too low";
  ASSERT_FALSE(Probe_Architecture().empty()) << "the probe did not tell its architecture";
  std::string why;
  for (const Fault_Case& fault : Fault_Cases) {
    const Fault_Case c = Outcome_Here(fault, why);
    const std::string where = std::string(c.request) + " on " + Probe_Architecture() + (why.empty() ? "" : " (" + why + ")");
    const Run_Result run = Run_Probe(c.request, limits);
    EXPECT_TRUE(run.Exited_With(c.want_status)) << where << ": " << run.Ending();
    EXPECT_EQ(run.stderr_bytes, c.want_err) << where;
    EXPECT_EQ(run.stdout_bytes, c.want_out) << where;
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
constexpr char Sanitizer_Skip[] = "the sanitizer's shadow memory needs more address space than the limit leaves";
#else
constexpr char Sanitizer_Skip[] = "";
#endif

// Why an address-space limit cannot be set on the probe itself; empty when it can.
std::string Why_No_Address_Space_Limit() {
  if (!Probe.launcher.empty()) return "the limit would bind the launcher " + Probe.launcher + ", not the probe";
  return Sanitizer_Skip;
}

// Without the address space for the mapping, the main thread's own stack serves, grown as far as
// its hard limit allows, and the program knows where it ends.
TEST(Main_Stack, IsTheMainThreadsOwnWhenNoMappingCanBeHad) {
  if (const std::string why = Why_No_Address_Space_Limit(); !why.empty()) GTEST_SKIP() << why;
  for (const Stack_Limits limits : {Stack_Limits::Default_Soft_Limit, Stack_Limits::Low_Hard_Limit}) {
    if (!Stack_Limits_Available(limits)) continue;
    const Run_Result run = Run_Probe("stack-bounds", limits, Small_Address_Space);
    EXPECT_EQ(run.stdout_bytes, "main thread stack\n") << run.Ending();
  }
}

// Wherever the stack really ends (short of its size when the address space runs out first), its
// exhaustion is known as such.
TEST(Fault_Handler, KnowsStackExhaustionWhereTheAddressSpaceEndsTheStack) {
  if (const std::string why = Why_No_Address_Space_Limit(); !why.empty()) GTEST_SKIP() << why;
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

TEST(Signal_Stack, LiesOverAGuardPageWithRoomBeyondTheSystemsMinimum) {
  const Run_Result run = Run_Probe("signal-stack", Stack_Limits::Inherited);
  EXPECT_TRUE(run.Exited_With(0)) << run.Ending();
  EXPECT_EQ(run.stdout_bytes, "guard page below\nwritable\n64 KiB beyond the system's minimum\n");
}

}  // namespace
