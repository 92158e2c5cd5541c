// The interrupted stack pointer on MIPS, 32- and 64-bit, either byte order: general register 29.
#include <ucontext.h>

#include "errors/fault/linux/fault_context.h"

namespace errors {
namespace {

// $sp, register 29 of the general registers.
constexpr int Stack_Pointer_Register = 29;

}  // namespace

std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
  return static_cast<std::uintptr_t>(machine.gregs[Stack_Pointer_Register]);
}

}  // namespace errors
