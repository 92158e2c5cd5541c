// quimbel_call_on_stack(body, top): calls body with the stack pointer at top (16-byte aligned),
// then comes back on the caller's stack. x86-64 System V: body in rdi, top in rsi.
//
// No context is saved and no signal mask set: the caller's stack pointer waits in rbp, which the
// body preserves as every callee does, and which lets a debugger unwind across the switch. Calls
// and returns stay paired, so a shadow stack of return addresses stays in step.

        .text
        .p2align 4
        .globl  quimbel_call_on_stack
        .hidden quimbel_call_on_stack
        .type   quimbel_call_on_stack, @function
quimbel_call_on_stack:
        .cfi_startproc
        endbr64                        // a valid target of an indirect branch (a no-op without it)
        pushq   %rbp                   // keep the caller's frame pointer
        .cfi_def_cfa_offset 16
        .cfi_offset %rbp, -16
        movq    %rsp, %rbp             // rbp: the caller's stack, for the way back
        .cfi_def_cfa_register %rbp
        movq    %rsi, %rsp             // onto the new stack, at its top
        callq   *%rdi                  // run body there
        movq    %rbp, %rsp             // back on the caller's stack
        popq    %rbp                   // the caller's frame pointer again
        .cfi_def_cfa %rsp, 8
        ret                            // to the caller
        .cfi_endproc
        .size   quimbel_call_on_stack, .-quimbel_call_on_stack

// The code above keeps to both halves of control-flow protection (an endbr64 at its entry, calls
// and returns in pairs): say so, or the linker marks the whole program as keeping to neither.
        .section .note.gnu.property, "a"
        .p2align 3
        .long   4                      // the owner's name: 4 bytes, "GNU\0"
        .long   16                     // the description: one property, 16 bytes padded
        .long   5                      // NT_GNU_PROPERTY_TYPE_0
        .asciz  "GNU"
        .long   0xc0000002             // GNU_PROPERTY_X86_FEATURE_1_AND
        .long   4                      // its data: 4 bytes
        .long   3                      // IBT (1) and SHSTK (2)
        .p2align 3

// The stack need not be executable.
        .section .note.GNU-stack, "", @progbits
