// The alignment-check flag (AC) of x86's flags register, 32- and 64-bit alike. User code may set
// it, and the processor then traps at a misaligned access; the trap leaves it set, and the raise
// path's own unaligned copies would trap again, so the fault handler clears it first.
#pragma once

namespace errors {

inline constexpr unsigned long Alignment_Check_Flag = 0x40000;

}  // namespace errors
