// Which fault code each Linux fault signal stands for, and the guard area past the stack's end,
// whichever way the stack grows.
#include "errors/fault/linux/fault_signals.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

#include "errors/stack/linux/stack_overflow.h"

namespace {

using errors::Fault_Code;
using errors::Fault_Code_Of_Signal;

// Checks how a Linux fault is classified, using plain numbers and no real fault. One part maps a
// signal, its si_code and a flag for stack overflow to a Fault_Code. The other covers the address
// tests that recognise such an overflow: In_Stack_Guard looks just past the stack's end,
// At_Stack_Pointer looks around the stack pointer for a stack that stopped short of that end. Both
// assume a stack that grows downward; Along_Growth mirrors addresses so that they also serve one
// that grows upward.
struct Signal_Case {
  int signal;
  int si_code;
  bool stack_overflow;
  Fault_Code want;
};

// An si_code has meaning only beside its signal: on Linux SEGV_MAPERR, BUS_ADRALN, FPE_INTDIV and
// ILL_ILLOPC are all 1. The overflow flag changes the outcome for a SIGSEGV raised by a fault and
// for nothing else here; a SIGSEGV sent by a process stays unmatched even with the flag set.
const Signal_Case Signal_Cases[] = {
    {SIGSEGV, SEGV_MAPERR, true, Fault_Code::Stack_Overflow},
    {SIGSEGV, SEGV_ACCERR, true, Fault_Code::Stack_Overflow},
    {SIGSEGV, SEGV_MAPERR, false, Fault_Code::Access_Violation},
    {SIGSEGV, SEGV_ACCERR, false, Fault_Code::Access_Violation},
    {SIGSEGV, SEGV_PKUERR, false, Fault_Code::Access_Violation},
    {SIGSEGV, SI_KERNEL, false, Fault_Code::Access_Violation},  // a general-protection fault
    {SIGBUS, BUS_ADRALN, false, Fault_Code::Datatype_Misalignment},
    {SIGBUS, BUS_ADRALN, true, Fault_Code::Datatype_Misalignment},
    {SIGBUS, BUS_ADRERR, false, Fault_Code::Access_Violation},
    {SIGBUS, BUS_ADRERR, true, Fault_Code::Access_Violation},  // the guard area counts for SIGSEGV only
    {SIGBUS, BUS_OBJERR, false, Fault_Code::Access_Violation},
    {SIGBUS, BUS_MCEERR_AR, false, Fault_Code::Access_Violation},
    {SIGTRAP, TRAP_TRACE, false, Fault_Code::Single_Step},
    {SIGTRAP, TRAP_BRKPT, false, Fault_Code::Unmatched_Signal},
    {SIGTRAP, SI_KERNEL, false, Fault_Code::Unmatched_Signal},  // int3
    {SIGFPE, FPE_INTDIV, false, Fault_Code::Integer_Divide_By_Zero},
    {SIGFPE, FPE_INTOVF, false, Fault_Code::Integer_Overflow},
    {SIGFPE, FPE_FLTDIV, false, Fault_Code::Float_Divide_By_Zero},
    {SIGFPE, FPE_FLTOVF, false, Fault_Code::Float_Overflow},
    {SIGFPE, FPE_FLTUND, false, Fault_Code::Float_Underflow},
    {SIGFPE, FPE_FLTINV, false, Fault_Code::Float_Invalid_Operation},
    {SIGFPE, FPE_FLTSUB, false, Fault_Code::Array_Bounds_Exceeded},
    {SIGFPE, FPE_FLTRES, false, Fault_Code::Float_Inexact_Result},
    {SIGFPE, FPE_FLTUNK, false, Fault_Code::Unmatched_Signal},
    {SIGFPE, FPE_INTDIV, true, Fault_Code::Integer_Divide_By_Zero},
    {SIGILL, ILL_PRVOPC, false, Fault_Code::Privileged_Instruction},
    {SIGILL, ILL_ILLOPC, false, Fault_Code::Unmatched_Signal},
    {SIGILL, ILL_ILLOPN, false, Fault_Code::Unmatched_Signal},
    {SIGILL, ILL_PRVREG, false, Fault_Code::Unmatched_Signal},
    // Sent by a process, not by a fault: no failing address to probe.
    {SIGSEGV, SI_USER, false, Fault_Code::Unmatched_Signal},
    {SIGSEGV, SI_TKILL, true, Fault_Code::Unmatched_Signal},
    {SIGSEGV, SI_QUEUE, false, Fault_Code::Unmatched_Signal},
    {SIGFPE, SI_USER, false, Fault_Code::Unmatched_Signal},
    {SIGBUS, SI_TKILL, false, Fault_Code::Unmatched_Signal},
    // Signals that are no faults.
    {SIGPIPE, SI_USER, false, Fault_Code::Unmatched_Signal},
    {SIGABRT, SI_TKILL, false, Fault_Code::Unmatched_Signal},
};

TEST(Fault_Code_Of_Signal, GivesEachFaultSignalItsCode) {
  for (const Signal_Case& c : Signal_Cases) {
    EXPECT_EQ(Fault_Code_Of_Signal(c.signal, c.si_code, c.stack_overflow), c.want)
        << "signal " << c.signal << ", si_code " << c.si_code << (c.stack_overflow ? ", the stack's overflow" : "");
  }
}

TEST(In_Stack_Guard, HoldsTheGuardSizeBytesJustBelowTheLowestUsableAddress) {
  constexpr std::uintptr_t Lowest = 0x7ff00000;  // an address that 32-bit targets have too
  constexpr std::uintptr_t Guard = errors::Stack_Guard_Size;
  struct Case {
    std::uintptr_t address;
    bool want;
  };
  // The guard runs from Lowest - Guard up to but not including Lowest, so both edges are tried
  // from either side. Address 0 and the highest address would show a subtraction that wraps round.
  const Case cases[] = {
      {Lowest - 8, true},           {Lowest - 1, true},      {Lowest - Guard, true},
      {Lowest - Guard - 1, false},  {Lowest, false},         {Lowest + 8, false},
      {0, false},                   {~std::uintptr_t{0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(errors::In_Stack_Guard(c.address, Lowest), c.want) << std::hex << c.address;
}

// A lowest address of 0 means unknown. The highest address is the telling case: in wrapping
// arithmetic it lies one below 0, so without a rule for 0 it would count as guard.
TEST(In_Stack_Guard, HoldsNothingWhileTheStackIsUnknown) {
  for (const std::uintptr_t address : {std::uintptr_t{0}, std::uintptr_t{1}, ~std::uintptr_t{0}})
    EXPECT_FALSE(errors::In_Stack_Guard(address, 0)) << std::hex << address;
}

TEST(At_Stack_Pointer, HoldsFaultsAtTheStackPointerOnTheStackWhereverItEnds) {
  // A stack of 32 MiB whose top and end are known; the address space may end it higher up.
  constexpr std::uintptr_t Top = 0x7ff00000;
  // 0x7ff00000 less 32 MiB is 0x7df00000.
  constexpr std::uintptr_t Lowest = Top - (std::uintptr_t{32} << 20);
  constexpr std::uintptr_t Page = 4096;
  constexpr std::uintptr_t Guard = errors::Stack_Guard_Size;
  // At 0x7f500000 the stack pointer is still 22 MiB above Lowest, so a fault here is far from the
  // guard and only its nearness to the stack pointer can show the overflow.
  constexpr std::uintptr_t Sp = Top - (std::uintptr_t{10} << 20);  // where an address-space limit stopped it
  // Each case carries its own lowest and top, since 0 in either means that this bound is unknown
  // and must not rule the fault out.
  struct Case {
    const char* what;
    std::uintptr_t address;
    std::uintptr_t stack_pointer;
    std::uintptr_t lowest;
    std::uintptr_t top;
    bool want;
  };
  // Nearness reaches Guard bytes below the stack pointer, inclusive, but less than a page above
  // it. It counts only if the stack pointer is itself on the stack or in its guard, which keeps
  // out code running on the signal stack. Top + 8 is refused while the top is known and accepted
  // when it is not. Address 8 with a stack pointer of 0 is near enough, yet 0 is no stack pointer.
  const Case cases[] = {
      {"a push just below", Sp - 8, Sp, Lowest, Top, true},
      {"a frame laid out below", Sp - 4000, Sp, Lowest, Top, true},
      {"the guard's reach below", Sp - Guard, Sp, Lowest, Top, true},
      {"beyond the guard's reach", Sp - Guard - 1, Sp, Lowest, Top, false},
      {"a store into the frame", Sp + 16, Sp, Lowest, Top, true},
      {"at the stack pointer", Sp, Sp, Lowest, Top, true},
      {"a page above", Sp + Page, Sp, Lowest, Top, false},
      {"above the top, with the stack pointer just below it", Top + 8, Top - 64, Lowest, Top, false},
      {"at the top", Top, Top - 64, Lowest, Top, false},
      {"near the top, top unknown", Top + 8, Top - 64, Lowest, 0, true},
      {"end unknown", Sp - 8, Sp, 0, Top, true},
      {"the stack pointer above the top (the signal stack)", Top + Page - 8, Top + Page, Lowest, Top, false},
      {"the stack pointer below the guard (the signal stack)", Lowest - 2 * Guard - 8, Lowest - 2 * Guard, Lowest, Top, false},
      {"the stack pointer in the guard", Lowest - 64, Lowest - 32, Lowest, Top, true},
      {"no stack pointer", 8, 0, Lowest, Top, false},
      {"a null read", 0, Sp, Lowest, Top, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errors::At_Stack_Pointer(c.address, c.stack_pointer, c.lowest, c.top, Page), c.want) << c.what;
}


// A stack that grows upward (hppa) spans Lowest to Top with its guard above; its addresses taken
// along its growth give the mirror of every outcome above.
TEST(Along_Growth, MirrorsTheOverflowTestsForAStackThatGrowsUpward) {
  constexpr std::uintptr_t Lowest = 0x40000000;
  constexpr std::uintptr_t Top = Lowest + (std::uintptr_t{32} << 20);
  constexpr std::uintptr_t Page = 4096;
  constexpr std::uintptr_t Guard = errors::Stack_Guard_Size;
  constexpr std::uintptr_t Sp = Lowest + (std::uintptr_t{10} << 20);
  const auto along = [](std::uintptr_t address) { return errors::Along_Growth(address, true); };
  // Mirroring reverses the order, so the last usable byte, Top - 1, becomes the lowest usable
  // address.
  const std::uintptr_t end = along(Top - 1);
  // The top is exclusive in the tests, hence one past the mirror of the first byte.
  const std::uintptr_t start = along(Lowest) + 1;
  // Either test is enough: the guard test needs no stack pointer nearby, and the other needs no
  // fault near the end.
  const auto overflow = [&](std::uintptr_t address, std::uintptr_t stack_pointer) {
    return errors::In_Stack_Guard(along(address), end) ||
           errors::At_Stack_Pointer(along(address), along(stack_pointer), end, start, Page);
  };
  struct Case {
    const char* what;
    std::uintptr_t address;
    std::uintptr_t stack_pointer;
    bool want;
  };
  // Top mirrors to end - 1, the first byte inside the guard, and Top + Guard - 1 to end - Guard,
  // the last one; Top + Guard falls one beyond. Top - 1 is `end` itself, still usable stack, and
  // with the stack pointer 22 MiB away neither test takes it.
  const Case cases[] = {
      {"the guard's first byte", Top, Sp, true},
      {"the guard's last byte", Top + Guard - 1, Sp, true},
      {"beyond the guard", Top + Guard, Sp, false},
      {"the stack's last byte, away from the stack pointer", Top - 1, Sp, false},
      {"a push just above", Sp + 8, Sp, true},
      {"a frame laid out above", Sp + 4000, Sp, true},
      {"the guard's reach above", Sp + Guard, Sp, true},
      {"beyond the guard's reach", Sp + Guard + 1, Sp, false},
      {"a store into the frame below", Sp - 16, Sp, true},
      {"at the stack pointer", Sp, Sp, true},
      {"a page below", Sp - Page, Sp, false},
      {"below the start, with the stack pointer just above it", Lowest - 8, Lowest + 64, false},
      {"the stack pointer below the start (the signal stack)", Lowest - Page + 8, Lowest - Page, false},
      {"the stack pointer in the guard", Top + 64, Top + 32, true},
      {"a null read", 0, Sp, false},
  };
  for (const Case& c : cases) EXPECT_EQ(overflow(c.address, c.stack_pointer), c.want) << c.what;
}

}  // namespace
