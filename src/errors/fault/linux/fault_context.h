// What the Linux fault handler reads of, and does to, the processor state of the interrupted
// code: per architecture, chosen with the platform's files.
#pragma once

#include <cstdint>

namespace errors {

// The stack pointer of the code that the signal interrupted, from the handler's context argument.
std::uintptr_t Interrupted_Stack_Pointer(const void* context);

// A misalignment trap leaves the processor's alignment check on where the architecture has one,
// and the raise path's own unaligned copies would trap again: the handler turns it off first.
void Clear_Alignment_Check();

}  // namespace errors
