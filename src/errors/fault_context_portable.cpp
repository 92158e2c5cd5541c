// The architectures whose user code cannot turn an alignment check on: only the stack pointer's
// place in the C library's context differs between them.
#include <ucontext.h>

#include "errors/fault_context_linux.h"

namespace errors {

std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__aarch64__)
  return static_cast<std::uintptr_t>(machine.sp);
#elif defined(__arm__)
  return static_cast<std::uintptr_t>(machine.arm_sp);
#elif defined(__riscv) && __riscv_xlen == 64
  return static_cast<std::uintptr_t>(machine.__gregs[REG_SP]);
#elif defined(__powerpc64__)
  return static_cast<std::uintptr_t>(machine.gp_regs[1]);  // r1
#elif defined(__s390x__)
  return static_cast<std::uintptr_t>(machine.gregs[15]);  // r15
#else
#error "no stack pointer known in this architecture's signal context"
#endif
}

void Clear_Alignment_Check() {}

}  // namespace errors
