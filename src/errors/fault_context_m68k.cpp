// Motorola 68000 family: no alignment check that user code can turn on.
#include <ucontext.h>

#include "errors/fault_context_linux.h"

namespace errors {

// %a7, the stack pointer.
std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
  return static_cast<std::uintptr_t>(machine.gregs[R_SP]);
}

void Clear_Alignment_Check() {}

}  // namespace errors
