// The switch in a few instructions: no context to save, no signal mask to set.
#include "errors/stack_switch.h"

// Calls body with the stack pointer at top (16-byte aligned) and comes back on the caller's stack.
// The frame pointer holds the caller's stack meanwhile, so debuggers can unwind across the switch.
extern "C" void quimbel_call_on_stack(void (*body)(), void* top);
asm(R"(
        .text
        .p2align 4
        .globl quimbel_call_on_stack
        .hidden quimbel_call_on_stack
        .type quimbel_call_on_stack, @function
quimbel_call_on_stack:
        .cfi_startproc
        pushq %rbp
        .cfi_def_cfa_offset 16
        .cfi_offset %rbp, -16
        movq %rsp, %rbp
        .cfi_def_cfa_register %rbp
        movq %rsi, %rsp
        callq *%rdi
        movq %rbp, %rsp
        popq %rbp
        .cfi_def_cfa %rsp, 8
        ret
        .cfi_endproc
        .size quimbel_call_on_stack, .-quimbel_call_on_stack
)");

namespace errors {

void Call_On_Stack(void (*body)(), char* bottom, std::size_t size) { quimbel_call_on_stack(body, bottom + size); }

}  // namespace errors
