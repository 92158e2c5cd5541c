// The probe's faults on x86, 64-bit and 32-bit alike.
#include <cfenv>

#include "errors/fault_probe_faults.h"

// A word as wide as EFLAGS (RFLAGS) on the stack: 64 bits in 64-bit code, with 32-bit pointers too.
#if defined(__x86_64__) && defined(__ILP32__)
const char Probe_Architecture[] = "x32";
using Flags_Word = std::uint64_t;
#elif defined(__x86_64__)
const char Probe_Architecture[] = "amd64";
using Flags_Word = std::uint64_t;
#else
const char Probe_Architecture[] = "i386";
using Flags_Word = std::uint32_t;
#endif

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

[[gnu::noinline]] void Divide_By_Zero_With_Trap_Enabled() {
  feenableexcept(FE_DIVBYZERO);
  volatile double zero = 0.0;
  volatile double quotient = 1.0 / zero;
  static_cast<void>(quotient);
}

// Sets a flag of EFLAGS (RFLAGS), through a register of a Flags_Word's width.
#define QUIMBEL_SET_FLAG(flag) "pushf\n\tpop %0\n\tor $" flag ", %0\n\tpush %0\n\tpopf\n\t"

[[gnu::noinline]] void Step_One_Instruction() {
  Flags_Word flags = 0;
  asm volatile(QUIMBEL_SET_FLAG("0x100") "nop" : "=&r"(flags)::"memory", "cc");
}

[[gnu::noinline]] void Read_Misaligned_With_Alignment_Check() {
  alignas(8) static unsigned char word[16];
  Flags_Word flags = 0;
  asm volatile(QUIMBEL_SET_FLAG("0x40000") "movl 1(%1), %%eax" : "=&r"(flags) : "r"(word) : "eax", "memory", "cc");
}

[[gnu::noinline]] void Execute_Illegal_Instruction() { asm volatile("ud2"); }
