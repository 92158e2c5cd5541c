// The plain resume on x86-64 (System V): the frame pointer in the first word, the resume address
// in the second, the stack pointer in the third, as __builtin_setjmp keeps them. The words stay in
// rdi for quimbel_link_plain_region, which returns to the region's frame as if called from it.
#include "errors/plain_resume.h"

asm(R"(
        .text
        .p2align 4
        .globl quimbel_open_plain_region
        .hidden quimbel_open_plain_region
        .type quimbel_open_plain_region, @function
quimbel_open_plain_region:
        .cfi_startproc
        movq %rbp, 0(%rdi)
        movq (%rsp), %rax
        movq %rax, 8(%rdi)
        leaq 8(%rsp), %rax
        movq %rax, 16(%rdi)
        jmp quimbel_link_plain_region
        .cfi_endproc
        .size quimbel_open_plain_region, .-quimbel_open_plain_region

        .p2align 4
        .globl quimbel_plain_resume
        .hidden quimbel_plain_resume
        .type quimbel_plain_resume, @function
quimbel_plain_resume:
        .cfi_startproc
        movq 0(%rdi), %rbp
        movq 16(%rdi), %rsp
        movl $1, %eax
        jmpq *8(%rdi)
        .cfi_endproc
        .size quimbel_plain_resume, .-quimbel_plain_resume
)");
