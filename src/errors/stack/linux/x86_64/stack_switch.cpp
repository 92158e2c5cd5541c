// The switch in a few instructions (call_on_stack.S): no context to save, no signal mask to
// set.
#include "errors/stack/linux/stack_switch.h"

// Calls body with the stack pointer at top (16-byte aligned) and comes back on the caller's stack.
extern "C" void quimbel_call_on_stack(void (*body)(), void* top);

namespace errors {

void Call_On_Stack(void (*body)(), char* bottom, std::size_t size) { quimbel_call_on_stack(body, bottom + size); }

}  // namespace errors
