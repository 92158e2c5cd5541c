/*
 * Lets a 32-bit x86 signal handler find the interrupted stack and turn alignment checking off.
 */
#include <ucontext.h>

#include "errors/fault_context_linux.h"

namespace errors {

// context must point to the ucontext_t that an SA_SIGINFO handler receives.
std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto* user_context = static_cast<const ucontext_t*>(context);
  return static_cast<std::uintptr_t>(user_context->uc_mcontext.gregs[REG_ESP]);
}

// The AC flag of EFLAGS.
void Clear_Alignment_Check() { asm volatile("pushfl\n\tandl $~0x40000, (%%esp)\n\tpopfl" ::: "memory", "cc"); }

}  // namespace errors
