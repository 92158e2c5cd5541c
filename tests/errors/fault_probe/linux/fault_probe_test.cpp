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
#include <cstring>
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
    // No row of the fault table stands for an illegal instruction, nor for a trap instruction, so
    // each is "any other code": SIGILL, SIGTRAP, or hppa's SIGFPE with FPE_CONDTRAP alike.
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
  bool error_begins_so = false;  // standard error only begins with want_err (an emulator's dump)
};

constexpr char No_Trace_Flag[] = "no trace flag that user code can set";
constexpr char No_Alignment_Check[] = "no alignment check that user code can turn on";
constexpr char No_Divide_Trap[] = "its divide instruction gives a result for a zero divisor";
constexpr char No_Float_Trap[] = "its floating-point unit does not trap";
constexpr char Always_Aligned[] = "its loads and stores always check alignment; the request sets x86's flag";
constexpr char Mips_Divide_Trap[] =
    "qemu-user delivers the divide's zero check (teq) as SIGTRAP, where the kernel sends SIGFPE with FPE_INTDIV";
constexpr char No_Byte_Loads[] =
    "without byte loads in the baseline, a byte is read in its aligned quadword (ldq_u), whose address faults";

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
    {"armel", false, {"integer-divide-by-zero", "", Unhandled_Signal, 1},
     "with no divide instruction in the baseline, the C runtime's divide helper sends SIGFPE as a process would"},
    {"armel", false, {"float-divide-by-zero", "", "", 0}, "soft-float arithmetic, which never traps"},
    {"armel", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"armel", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    {"mipsel", true, {"integer-divide-by-zero", "", Unhandled_Signal, 1}, Mips_Divide_Trap},
    {"mipsel", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"mipsel", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    {"mips", true, {"integer-divide-by-zero", "", Unhandled_Signal, 1}, Mips_Divide_Trap},
    {"mips", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"mips", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    // Its float trap needs a model of Debian's baseline, MIPS64 release 2 (QEMU_CPU=MIPS64R2-generic):
    // qemu-mips64el's default model gives a result.
    {"mips64el", true, {"integer-divide-by-zero", "", Unhandled_Signal, 1}, Mips_Divide_Trap},
    {"mips64el", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"mips64el", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    {"powerpc", false, {"integer-divide-by-zero", "", "", 0}, No_Divide_Trap},
    {"powerpc", true, {"float-divide-by-zero", "", Unhandled_Signal, 1},
     "feenableexcept reads the register with mffsl, which qemu-user 7.2 rejects as illegal on pre-POWER9 models"},
    {"powerpc", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"powerpc", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    {"sparc64", true, {"integer-divide-by-zero", "", "Unhandled trap: 0x28\n", 1},
     "qemu-user ends the process on the divide-by-zero trap with a dump of its own, where the kernel sends SIGFPE", true},
    {"sparc64", true, {"float-divide-by-zero", "", "Unhandled trap: 0x21\n", 1},
     "qemu-user ends the process on the floating-point trap with a dump of its own, where the kernel sends SIGFPE", true},
    {"sparc64", true, {"illegal-instruction", "", "Unhandled trap: 0x105\n", 1},
     "qemu-user ends the process on the software trap (ta 5) with a dump of its own, where the kernel sends SIGILL", true},
    {"sparc64", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"sparc64", false, {"misaligned-access-check", "", "", 0}, Always_Aligned},
    // The divide's millicode checks its divisor with a conditional trap, as __builtin_trap does:
    // FPE_CONDTRAP tells only that a condition held, not that it was a zero divisor.
    {"hppa", false, {"integer-divide-by-zero", "", Unhandled_Signal, 1},
     "the divide millicode's zero check arrives as SIGFPE with FPE_CONDTRAP, which no fault code stands for"},
    {"hppa", true, {"float-divide-by-zero", "", Unhandled_Signal, 1},
     "qemu-user's SIGFPE for the floating-point trap carries no code, where the kernel's says FPE_FLTDIV"},
    {"hppa", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"hppa", false, {"misaligned-access-check", "", "", 0}, No_Alignment_Check},
    {"m68k", true, {"float-divide-by-zero", "", "", 0},
     "qemu-user does not raise the exceptions that the FPCR enables, where the 68881 and later trap"},
    {"m68k", false, {"single-step", "", "", 0}, "the trace bits lie in the supervisor's half of the status register"},
    {"m68k", false, {"misaligned-access-check", "", "", 0}, "the 68020 and later access misaligned data without a trap"},
    {"alpha", false, {"misaligned-read-1", "", Erroneous_Access, 1}, No_Byte_Loads},
    {"alpha", false, {"misaligned-read-2", "", Erroneous_Access, 1}, No_Byte_Loads},
    {"alpha", true, {"float-divide-by-zero", "", "\nraised CONSTRAINT_ERROR : EXCEPTION_FLT_INVALID_OPERATION\n", 1},
     "qemu-user gives every floating-point trap the code FPE_FLTINV"},
    {"alpha", false, {"single-step", "", "", 0}, No_Trace_Flag},
    {"alpha", false, {"misaligned-access-check", "", "", 0}, "the kernel completes misaligned accesses, with no check to turn on"},
};

// The outcome that the probe's architecture gives for the case, and why it differs if it does.
Fault_Case Outcome_Here(const Fault_Case& c, std::string& why, bool& error_begins_so) {
  error_begins_so = false;
  for (const Difference& d : Differences) {
    if (d.architecture != Probe_Architecture() || std::string_view(d.outcome.request) != c.request) continue;
    if (d.emulated_only && Probe.launcher.empty()) continue;
    why = d.why;
    error_begins_so = d.error_begins_so;
    return d.outcome;
  }
  why.clear();
  return c;
}

void Expect_Fault_Cases(Stack_Limits limits) {
  if (!Stack_Limits_Available(limits)) GTEST_SKIP() << "the hard stack limit of this process is too low";
  ASSERT_FALSE(Probe_Architecture().empty()) << "the probe did not tell its architecture";
  std::string why;
  bool error_begins_so = false;
  for (const Fault_Case& fault : Fault_Cases) {
    const Fault_Case c = Outcome_Here(fault, why, error_begins_so);
    const std::string where = std::string(c.request) + " on " + Probe_Architecture() + (why.empty() ? "" : " (" + why + ")");
    const Run_Result run = Run_Probe(c.request, limits);
    EXPECT_TRUE(run.Exited_With(c.want_status)) << where << ": " << run.Ending();
    const std::string error = error_begins_so ? run.stderr_bytes.substr(0, std::strlen(c.want_err)) : run.stderr_bytes;
    EXPECT_EQ(error, c.want_err) << where;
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

// Where the main thread's own stack grows upward, its end cannot be known: without the mapping the
// program does not start. qemu-user's reserved guest address space takes the mapping away.
TEST(Main_Stack, IsRequiredWhereTheStackGrowsUpward) {
  if (Probe_Architecture() != "hppa") GTEST_SKIP() << "the stack grows downward on " << Probe_Architecture();
  if (Probe.launcher.rfind("qemu-", 0) != 0) GTEST_SKIP() << "no address-space limit that binds the probe alone";
  Run_Options options;
  options.arguments = {"stack-bounds"};
  options.environment = {"QEMU_STACK_SIZE=1048576", "QEMU_RESERVED_VA=33554432"};
  const Run_Result run = test_support::Run_Program(Probe, options);
  EXPECT_TRUE(run.Exited_With(1)) << run.Ending();
  EXPECT_EQ(run.stderr_bytes, "\nraised STORAGE_ERROR : main stack not reserved: no memory for its mapping\n");
  EXPECT_EQ(run.stdout_bytes, "");
}

TEST(Signal_Stack, LiesOverAGuardPageWithRoomBeyondTheSystemsMinimum) {
  const Run_Result run = Run_Probe("signal-stack", Stack_Limits::Inherited);
  EXPECT_TRUE(run.Exited_With(0)) << run.Ending();
  EXPECT_EQ(run.stdout_bytes, "guard page past its end\nwritable\n64 KiB beyond the system's minimum\n");
}

}  // namespace
