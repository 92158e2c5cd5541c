// The interrupted stack pointer on x86-64, and the alignment check turned off.
#include <ucontext.h>

#include "errors/fault/linux/fault_context.h"
#include "errors/fault/x86/alignment_check.h"

namespace errors {

std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto* user_context = static_cast<const ucontext_t*>(context);
  return static_cast<std::uintptr_t>(user_context->uc_mcontext.gregs[REG_RSP]);
}

void Clear_Alignment_Check() {
  asm volatile("pushfq\n\tandq %0, (%%rsp)\n\tpopfq" : : "n"(~Alignment_Check_Flag) : "memory", "cc");
}

}  // namespace errors
