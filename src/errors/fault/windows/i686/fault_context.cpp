// The faulting thread's state on 32-bit Windows, and the handler's installation there.
#include "errors/fault/windows/fault_context.h"

#include "errors/fault/x86/alignment_check.h"

namespace errors {

std::uintptr_t Faulting_Stack_Pointer(const CONTEXT& context) { return context.Esp; }

void Resume_As_Called(CONTEXT& context, void (*routine)(), std::uintptr_t stack_top, bool return_address) {
  DWORD* const frame = reinterpret_cast<DWORD*>(stack_top) - 1;
  if (return_address) *frame = context.Eip;
  context.Esp = reinterpret_cast<DWORD>(frame);
  context.Eip = reinterpret_cast<DWORD>(routine);
  context.EFlags &= ~static_cast<DWORD>(Alignment_Check_Flag);
}

// The last-chance filter alone: on 32-bit Windows it is called on what the overflow leaves of the
// faulting stack, which is room enough for it, and only after every structured handler of the
// thread's chain (a debugger's, the C runtime's) has declined the exception.
void Install_Fault_Filters() { SetUnhandledExceptionFilter(On_Fault); }

}  // namespace errors
