// The interrupted stack pointer on x32, x86-64's registers with 32-bit pointers.
#include <ucontext.h>

#include "errors/fault/linux/fault_context.h"

namespace errors {

std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto* user_context = static_cast<const ucontext_t*>(context);
  return static_cast<std::uintptr_t>(user_context->uc_mcontext.gregs[REG_RSP]);
}

}  // namespace errors
