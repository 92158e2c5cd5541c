// The interrupted stack pointer on 64-bit ARM.
#include <ucontext.h>

#include "errors/fault/linux/fault_context.h"

namespace errors {

std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
  return static_cast<std::uintptr_t>(machine.sp);
}

}  // namespace errors
