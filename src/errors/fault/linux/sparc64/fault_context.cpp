// The interrupted stack pointer on 64-bit SPARC: %o6, with the stack bias.
#include <signal.h>

#include "errors/fault/linux/fault_context.h"

namespace errors {
namespace {

// %o6 of the interrupted code, which is %sp: the kernel saves it among the "ins" of its own window.
constexpr int Stack_Pointer_Register = 14;

// The 64-bit ABI's stack pointer lies this far below the stack's real top, so that a pointer's
// oddness tells 64-bit frames from 32-bit ones.
constexpr std::uintptr_t Stack_Bias = 2047;

}  // namespace

// The kernel passes its own sigcontext as the third argument, not a ucontext_t: the registers
// follow the signal's information there.
std::uintptr_t Interrupted_Stack_Pointer(const void* context) {
  const auto* kernel_context = static_cast<const sigcontext*>(context);
  return static_cast<std::uintptr_t>(kernel_context->sigc_regs.u_regs[Stack_Pointer_Register]) + Stack_Bias;
}

}  // namespace errors
