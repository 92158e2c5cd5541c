// The interrupted stack pointer on the Motorola 68000 family: address register 7.
#include <ucontext.h>

#include "errors/fault/linux/fault_context.h"

namespace errors {

// %a7, the stack pointer.
std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
  return static_cast<std::uintptr_t>(machine.gregs[R_SP]);
}

}  // namespace errors
