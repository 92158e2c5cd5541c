// The plain resume on x86-64 (System V): the frame pointer in the first word, the resume address
// in the second, the stack pointer in the third, as __builtin_setjmp keeps them, then the link in
// the fourth. A region directly inside a like one (every activation of a recursion but the first)
// is linked here: it neither starts a run nor changes the count of runs. Any other goes on, with
// the words still in rdi, into quimbel_link_plain_region, which returns to the region's frame as if
// called from it.
#include <cstddef>

#include "errors/handled_region.h"
#include "errors/plain_resume.h"

// The offsets and flag that the stub below writes in.
static_assert(offsetof(errors::Region_Record, link) == 24 && errors::Resume_Address_Word == 1);
static_assert(errors::Plain_Resumed == 2);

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
        leaq 8(%rsp), %rcx
        movq %rcx, 16(%rdi)
        movq _ZN6errors16Innermost_RegionE(%rip), %rcx
        testq %rcx, %rcx
        je 1f
        cmpq %rax, 8(%rcx)
        jne 1f
        orq $2, %rcx
        movq %rcx, 24(%rdi)
        movq %rdi, _ZN6errors16Innermost_RegionE(%rip)
        xorl %eax, %eax
        ret
1:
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
