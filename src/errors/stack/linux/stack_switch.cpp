// The switch through the C library's user contexts, which every architecture's C library has.
#include <ucontext.h>

#include "errors/stack/linux/stack_switch.h"

namespace errors {
namespace {

// Static, not in the caller's frame: a context is large, and the stack switch happens once.
ucontext_t caller_context;
ucontext_t body_context;

}  // namespace

void Call_On_Stack(void (*body)(), char* bottom, std::size_t size) {
  // Without a context the body still runs, on the caller's stack; the fault handler then knows
  // that stack's end by the stack pointer alone.
  if (getcontext(&body_context) != 0) {
    body();
    return;
  }
  body_context.uc_stack.ss_sp = bottom;
  body_context.uc_stack.ss_size = size;
  body_context.uc_link = &caller_context;
  makecontext(&body_context, body, 0);
  if (swapcontext(&caller_context, &body_context) != 0) body();
}

}  // namespace errors
