#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/sanitizer_support.h"
#include "errors/fault/fault_handler.h"
#include "errors/fault/internal/fault_raise.h"
#include "errors/fault/linux/fault_context.h"
#include "errors/fault/linux/fault_signals.h"
#include "errors/identity/standard_identities.h"
#include "errors/region/handled_region.h"
#include "errors/region/raise.h"
#include "errors/stack/linux/stack_overflow.h"
#include "errors/stack/main_stack.h"
#include "errors/top_level/unhandled_exception.h"
#include "stack_growth.h"

namespace errors {
namespace {

constexpr int Fault_Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};

// The handler cannot run on an overflowed stack. Its own stack holds what the kernel needs for a
// signal frame and, beyond that, the raise path and, when no region is open, the whole top-level
// handling: finalisation, the report's stdio writes and the exit. It is mapped at start-up with an
// inaccessible page past the end toward which it grows, so that a handler that ran past that end
// would fault rather than write over whatever lies beyond.
constexpr std::size_t Top_Level_Handling_Room = 64 * 1024;
constinit char* signal_stack = nullptr;
constinit std::size_t signal_stack_size = 0;

constinit bool installed = false;

bool On_Signal_Stack(std::uintptr_t address) {
  const auto bottom = reinterpret_cast<std::uintptr_t>(signal_stack);
  return address >= bottom && address - bottom < signal_stack_size;
}

// Where the program's own stack was left, for the sanitizer; a fault of the probe, which runs on
// the signal stack, leaves the first fault's note in place.
void Note_Program_Stack(std::uintptr_t stack_pointer) {
  if (!On_Signal_Stack(stack_pointer)) base::Note_Interrupted_Stack(reinterpret_cast<const void*>(stack_pointer));
}

// Leaves by a raise, never by returning, with the fault signals unblocked (Unblock_And_Raise).
void On_Fault(int signal, siginfo_t* info, void* context) {
  const std::uintptr_t stack_pointer = Interrupted_Stack_Pointer(context);
  Note_Program_Stack(stack_pointer);
  const auto failing_address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  // The probe's fault is an access violation wherever it lands.
  const bool overflow = !Probing_After_Fault() && Is_Stack_Overflow(failing_address, stack_pointer);
  Raise_Fault(Fault_Code_Of_Signal(signal, info->si_code, overflow), failing_address);
}

// Without its handler the program's first fault would end it by the signal, unreported: a part of
// the handler that cannot be installed is reported at start-up instead, and the status is 1.
[[noreturn]] void Report_Failed_Installation(const char* what) { Raise_Exception(PROGRAM_ERROR, what); }

std::size_t Positive_Size(long value) { return value > 0 ? static_cast<std::size_t>(value) : 0; }

// The system's minimum for a signal stack (it grows with the processor's register state) and room
// for what runs there, rounded to whole pages.
std::size_t Signal_Stack_Size(std::size_t page) {
  const std::size_t system = std::max(Positive_Size(sysconf(_SC_MINSIGSTKSZ)), Positive_Size(SIGSTKSZ));
  return (system + Top_Level_Handling_Room + page - 1) / page * page;
}

void Use_Signal_Stack() {
  const std::size_t page = Page_Size();
  const std::size_t size = Signal_Stack_Size(page);
  void* const base = mmap(nullptr, page + size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (base == MAP_FAILED) Report_Failed_Installation("fault handler not installed: no memory for its stack");
  char* const usable = static_cast<char*>(base) + (Stack_Grows_Upward ? 0 : page);
  if (mprotect(usable, size, PROT_READ | PROT_WRITE) != 0) {
    Report_Failed_Installation("fault handler not installed: no memory for its stack");
  }
  stack_t stack{};
  stack.ss_sp = usable;
  stack.ss_size = size;
  stack.ss_flags = 0;
  if (sigaltstack(&stack, nullptr) != 0) Report_Failed_Installation("fault handler not installed: sigaltstack failed");
  signal_stack = usable;
  signal_stack_size = size;
}

sigset_t Fault_Signal_Set() {
  sigset_t faults;
  sigemptyset(&faults);
  for (const int signal : Fault_Signals) sigaddset(&faults, signal);
  return faults;
}

bool Unblock_Fault_Signals() {
  const sigset_t faults = Fault_Signal_Set();
  return sigprocmask(SIG_UNBLOCK, &faults, nullptr) == 0;
}

// Leaves by a raise: the fault signals unblocked again first, so that the probe's own fault comes
// back here, and so does the next fault after the raise has jumped out of the handler. Stack
// exhaustion often faults twice before the raise has left the end of the stack. A call that
// always fails would have failed at start-up already; one that fails once is made again. Should
// every attempt fail, a further fault would end the process by the signal, unreported, and a
// region resumed at the end of an exhausted stack may well fault again: the occurrence then goes
// to the top-level handling at once, here on the signal stack, with the report and status 1. A
// frame of its own, never inlined, so that the sanitizer makes none for its locals before it is
// told of the signal stack.
[[gnu::noinline]] void Unblock_And_Raise(int signal, siginfo_t* info, void* context) {
  constexpr int Attempts = 3;
  bool unblocked = false;
  for (int attempt = 0; attempt < Attempts && !unblocked; ++attempt) unblocked = Unblock_Fault_Signals();
  if (!unblocked) Leave_Every_Region();
  On_Fault(signal, info, context);
}

// A burst of signals must not stack up handler frames, reports or line terminators, so the fault
// signals are blocked while the handler decides what to do:
// - once the top-level handling has begun, or the normal end's exit, a further fault or signal
//   ends the process at once: the handling is not begun again (nor the exit from inside the
//   exit), nothing more is written, and the status is 1;
// - a signal that a process sent while the handler already runs on its stack is let go:
//   returning resumes the handling of the first one, which is on its way to the report;
// - otherwise the signal becomes a raise. This frame holds no local whose address is taken.
void On_Signal(int signal, siginfo_t* info, void* context) {
  if (Top_Level_Handling_Closed()) End_At_Once();
  if (info->si_code <= 0 && On_Signal_Stack(Interrupted_Stack_Pointer(context))) return;
  // Before any code that is not the program's own, such as the sanitizer's, makes an access that
  // the interrupted code's alignment check would fault.
  Clear_Alignment_Check();
  base::Enter_Signal_Stack(signal_stack, signal_stack_size);
  Unblock_And_Raise(signal, info, context);
}

void Catch_Fault_Signal(int signal) {
  struct sigaction action {};
  action.sa_sigaction = On_Signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  action.sa_mask = Fault_Signal_Set();
  if (sigaction(signal, &action, nullptr) != 0) Report_Failed_Installation("fault handler not installed: sigaction failed");
}

}  // namespace

void Install_Fault_Handler() {
  if (installed) return;
  installed = true;
  Use_Signal_Stack();
  for (const int signal : Fault_Signals) Catch_Fault_Signal(signal);
  // A blocked fault signal is not delivered: the kernel ends the process instead. The mask is
  // inherited across exec, so a parent that blocked these signals would defeat the handler.
  if (!Unblock_Fault_Signals()) Report_Failed_Installation("fault handler not installed: fault signals blocked");
}

}  // namespace errors
