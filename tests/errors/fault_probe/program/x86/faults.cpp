// The probe's faults on x86, 64-bit and 32-bit alike.
#include "errors/fault/x86/alignment_check.h"
#include "errors/fault_probe/program/faults.h"

[[gnu::noinline]] unsigned Read_Byte_At(std::uintptr_t address) {
  unsigned value = 0;
  asm volatile("movzbl (%1), %0" : "=r"(value) : "r"(address) : "memory");
  return value;
}

[[gnu::noinline]] int Divide(int dividend, int divisor) {
  int remainder = 0;
  asm volatile("cltd\n\tidivl %2" : "+a"(dividend), "=&d"(remainder) : "r"(divisor) : "cc");
  return dividend;
}

// Sets a flag of EFLAGS (RFLAGS) through a register of the pointer's width (operand 1 the flag).
#define QUIMBEL_SET_FLAG "pushf\n\tpop %0\n\tor %1, %0\n\tpush %0\n\tpopf\n\t"

// The trace flag (TF).
constexpr unsigned long Trace_Flag = 0x100;

[[gnu::noinline]] void Step_One_Instruction() {
  std::uintptr_t flags = 0;
  asm volatile(QUIMBEL_SET_FLAG "nop" : "=&r"(flags) : "n"(Trace_Flag) : "memory", "cc");
}

[[gnu::noinline]] void Read_Misaligned_With_Alignment_Check() {
  alignas(8) static unsigned char word[16];
  std::uintptr_t flags = 0;
  asm volatile(QUIMBEL_SET_FLAG "movl 1(%2), %%eax"
               : "=&r"(flags)
               : "n"(errors::Alignment_Check_Flag), "r"(word)
               : "eax", "memory", "cc");
}

[[gnu::noinline]] void Execute_Illegal_Instruction() { asm volatile("ud2"); }
