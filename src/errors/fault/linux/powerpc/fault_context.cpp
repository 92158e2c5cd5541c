// The interrupted stack pointer on 32-bit POWER: general register 1.
#include <ucontext.h>

#include "errors/fault/linux/fault_context.h"

namespace errors {
namespace {

// r1, the stack pointer of the ABI.
constexpr int Stack_Pointer_Register = 1;

}  // namespace

// The 32-bit kernel keeps the registers where uc_regs points, not in the ucontext itself.
std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto* user_context = static_cast<const ucontext_t*>(context);
  return static_cast<std::uintptr_t>(user_context->uc_mcontext.uc_regs->gregs[Stack_Pointer_Register]);
}

}  // namespace errors
