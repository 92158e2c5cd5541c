#include <signal.h>

#include <cstddef>
#include <cstdint>

#include "errors/fault_context_linux.h"
#include "errors/fault_handler.h"
#include "errors/fault_raise.h"
#include "errors/fault_signals_linux.h"
#include "errors/main_stack_linux.h"
#include "errors/sanitizer_support.h"

namespace errors {
namespace {

constexpr int Fault_Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};

// The handler cannot run on an overflowed stack. This one holds the raise path and, when no region
// is open, the whole top-level handling: finalisation, the report's stdio writes and the exit.
constexpr std::size_t Signal_Stack_Size = 64 * 1024;
alignas(16) constinit char signal_stack[Signal_Stack_Size]{};

constinit bool installed = false;

bool On_Signal_Stack(std::uintptr_t address) {
  const auto bottom = reinterpret_cast<std::uintptr_t>(signal_stack);
  return address >= bottom && address - bottom < Signal_Stack_Size;
}

// Where the program's own stack was left, for the sanitizer; a fault of the probe, which runs on
// the signal stack, leaves the first fault's note in place.
void Note_Program_Stack(std::uintptr_t stack_pointer) {
  if (!On_Signal_Stack(stack_pointer)) Note_Interrupted_Stack(reinterpret_cast<const void*>(stack_pointer));
}

// Leaves by a raise, never by returning. SA_NODEFER keeps the signal unblocked, so that the
// probe's own fault comes back here, and so does the next fault after a raise jumps out.
void On_Fault(int signal, siginfo_t* info, void* context) {
  Clear_Alignment_Check();
  const std::uintptr_t stack_pointer = Interrupted_Stack_Pointer(context);
  Note_Program_Stack(stack_pointer);
  const auto failing_address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  // The probe's fault is an access violation wherever it lands.
  const bool overflow = !Probing_After_Fault() && Is_Stack_Overflow(failing_address, stack_pointer);
  Raise_Fault(Fault_Code_Of_Signal(signal, info->si_code, overflow), failing_address);
}

void Use_Signal_Stack() {
  stack_t stack{};
  stack.ss_sp = signal_stack;
  stack.ss_size = sizeof signal_stack;
  stack.ss_flags = 0;
  sigaltstack(&stack, nullptr);
}

void Catch_Fault_Signal(int signal) {
  struct sigaction action {};
  action.sa_sigaction = On_Fault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void Install_Fault_Handler() {
  if (installed) return;
  installed = true;
  Use_Signal_Stack();
  for (const int signal : Fault_Signals) Catch_Fault_Signal(signal);
}

}  // namespace errors
