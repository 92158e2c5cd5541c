// The interrupted stack pointer on 64-bit little-endian POWER: general register 1.
#include <ucontext.h>

#include "errors/fault/linux/fault_context.h"

namespace errors {

std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
  return static_cast<std::uintptr_t>(machine.gp_regs[1]);
}

}  // namespace errors
