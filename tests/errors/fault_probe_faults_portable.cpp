// The probe's faults on the architectures without x86's flags: plain code that the compiler turns
// into the faulting instruction, kept from seeing the fault by volatile operands.
#include <cfenv>

#include "errors/fault_probe_faults.h"

#if defined(__aarch64__)
const char Probe_Architecture[] = "arm64";
#elif defined(__arm__)
const char Probe_Architecture[] = "armhf";
#elif defined(__riscv) && __riscv_xlen == 64
const char Probe_Architecture[] = "riscv64";
#elif defined(__powerpc64__) && defined(__LITTLE_ENDIAN__)
const char Probe_Architecture[] = "ppc64el";
#elif defined(__s390x__)
const char Probe_Architecture[] = "s390x";
#else
#error "the fault probe knows no faults of this architecture"
#endif

[[gnu::noinline]] unsigned Read_Byte_At(std::uintptr_t address) {
  return *reinterpret_cast<const volatile unsigned char*>(address);
}

// The divide instruction, or armhf's divide helper; some architectures give a result instead.
[[gnu::noinline]] int Divide(int dividend, int divisor) {
  volatile int numerator = dividend;
  volatile int denominator = divisor;
  return numerator / denominator;
}

// feenableexcept fails where the floating-point unit cannot trap; RISC-V's never traps, and its C
// library has only a stub, which the linker warns about.
[[gnu::noinline]] void Divide_By_Zero_With_Trap_Enabled() {
#if !defined(__riscv)
  feenableexcept(FE_DIVBYZERO);
#endif
  volatile double zero = 0.0;
  volatile double quotient = 1.0 / zero;
  static_cast<void>(quotient);
}

[[gnu::noinline]] void Step_One_Instruction() {}

[[gnu::noinline]] void Read_Misaligned_With_Alignment_Check() {}

[[gnu::noinline]] void Execute_Illegal_Instruction() { __builtin_trap(); }
