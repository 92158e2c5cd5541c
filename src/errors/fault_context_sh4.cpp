// SuperH: no alignment check that user code can turn on.
#include <ucontext.h>

#include "errors/fault_context_linux.h"

namespace errors {
namespace {

// r15, the stack pointer.
constexpr int Stack_Pointer_Register = 15;

}  // namespace

std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
  return static_cast<std::uintptr_t>(machine.gregs[Stack_Pointer_Register]);
}

void Clear_Alignment_Check() {}

}  // namespace errors
