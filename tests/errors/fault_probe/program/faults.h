// The processor faults that the fault probe causes, written per architecture so that neither the
// compiler nor a sanitizer sees them coming. Each is a function of its own, never inlined: the
// compiler lets a region resume only where its body makes a call, so a fault in code inlined into
// a region's own frame could not be taken. Where the architecture has no such fault, the function
// returns, and the probe ends normally.
#pragma once

#include <cstdint>

// The architecture that the probe was built for, as Debian names it ("amd64", "arm64", ...): the
// build's own name of it.
inline constexpr char Probe_Architecture[] = QUIMBEL_DEBIAN_ARCHITECTURE;

unsigned Read_Byte_At(std::uintptr_t address);
int Divide(int dividend, int divisor);
void Divide_By_Zero_With_Trap_Enabled();
// With the trace flag set: x86 only.
void Step_One_Instruction();
// With the alignment-check flag set: x86 only.
void Read_Misaligned_With_Alignment_Check();
// The architecture's own undefined or trapping instruction.
void Execute_Illegal_Instruction();
