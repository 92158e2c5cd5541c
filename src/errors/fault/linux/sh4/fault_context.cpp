// The interrupted stack pointer on SuperH: general register 15.
#include <ucontext.h>

#include "errors/fault/linux/fault_context.h"

namespace errors {
namespace {

// r15, the stack pointer.
constexpr int Stack_Pointer_Register = 15;

}  // namespace

std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
  return static_cast<std::uintptr_t>(machine.gregs[Stack_Pointer_Register]);
}

}  // namespace errors
