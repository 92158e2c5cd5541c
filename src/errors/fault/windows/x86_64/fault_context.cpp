// The faulting thread's state on 64-bit Windows, and the handler's installation there.
#include "errors/fault/windows/fault_context.h"

#include "errors/fault/x86/alignment_check.h"

namespace errors {
namespace {

// A called routine may store its register arguments in the 32 bytes above its return address,
// and finds its stack 16-byte aligned before the return address was pushed.
constexpr std::uintptr_t Argument_Home_Size = 32;
constexpr std::uintptr_t Stack_Alignment = 16;

}  // namespace

std::uintptr_t Faulting_Stack_Pointer(const CONTEXT& context) { return context.Rsp; }

void Resume_As_Called(CONTEXT& context, void (*routine)(), std::uintptr_t stack_top, bool return_address) {
  const std::uintptr_t home = (stack_top - Argument_Home_Size) & ~(Stack_Alignment - 1);
  DWORD64* const frame = reinterpret_cast<DWORD64*>(home) - 1;
  if (return_address) *frame = context.Rip;
  context.Rsp = reinterpret_cast<DWORD64>(frame);
  context.Rip = reinterpret_cast<DWORD64>(routine);
  context.EFlags &= ~static_cast<DWORD>(Alignment_Check_Flag);
}

// A vectored handler, first of all, for the faults that the table lists: the last-chance filter
// is called only once the dispatcher has searched the frames' handlers, which on 64-bit needs more
// stack than an overflow leaves (wine's dispatch then gives up: the process ends with status 0
// and no report). The filter stays for every other exception that nothing takes, as on 32-bit.
void Install_Fault_Filters() {
  AddVectoredExceptionHandler(1, On_Listed_Fault);
  SetUnhandledExceptionFilter(On_Fault);
}

}  // namespace errors
