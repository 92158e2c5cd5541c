// Alpha: unaligned accesses are fixed up by the kernel, with no check that user code can turn on.
#include <ucontext.h>

#include "errors/fault_context_linux.h"

namespace errors {
namespace {

// $30, the stack pointer.
constexpr int Stack_Pointer_Register = 30;

}  // namespace

std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
  return static_cast<std::uintptr_t>(machine.sc_regs[Stack_Pointer_Register]);
}

void Clear_Alignment_Check() {}

}  // namespace errors
