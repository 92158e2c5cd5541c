// The probe's faults on the architectures without x86's flags: plain code that the compiler turns
// into the faulting instruction, kept from seeing the fault by volatile operands.
#include "errors/fault_probe/program/faults.h"

[[gnu::noinline]] unsigned Read_Byte_At(std::uintptr_t address) {
  return *reinterpret_cast<const volatile unsigned char*>(address);
}

// The divide instruction, or armhf's divide helper; some architectures give a result instead.
[[gnu::noinline]] int Divide(int dividend, int divisor) {
  volatile int numerator = dividend;
  volatile int denominator = divisor;
  return numerator / denominator;
}

[[gnu::noinline]] void Step_One_Instruction() {}

[[gnu::noinline]] void Read_Misaligned_With_Alignment_Check() {}

[[gnu::noinline]] void Execute_Illegal_Instruction() { __builtin_trap(); }
