// The probe's faults on the architectures without x86's flags: plain code that the compiler turns
// into the faulting instruction, kept from seeing the fault by volatile operands.
#include <cfenv>

#include "errors/fault_probe_faults.h"

#if defined(__aarch64__)
const char Probe_Architecture[] = "arm64";
#elif defined(__arm__) && defined(__ARM_PCS_VFP)
const char Probe_Architecture[] = "armhf";
#elif defined(__arm__)
const char Probe_Architecture[] = "armel";
#elif defined(__riscv) && __riscv_xlen == 64
const char Probe_Architecture[] = "riscv64";
#elif defined(__powerpc64__) && defined(__LITTLE_ENDIAN__)
const char Probe_Architecture[] = "ppc64el";
#elif defined(__s390x__)
const char Probe_Architecture[] = "s390x";
#elif defined(__mips__) && _MIPS_SIM == _ABI64 && defined(__MIPSEL__)
const char Probe_Architecture[] = "mips64el";
#elif defined(__mips__) && _MIPS_SIM == _ABIO32 && defined(__MIPSEL__)
const char Probe_Architecture[] = "mipsel";
#elif defined(__mips__) && _MIPS_SIM == _ABIO32
const char Probe_Architecture[] = "mips";
#elif defined(__powerpc__) && !defined(__powerpc64__)
const char Probe_Architecture[] = "powerpc";
#elif defined(__sparc__) && defined(__arch64__)
const char Probe_Architecture[] = "sparc64";
#elif defined(__hppa__)
const char Probe_Architecture[] = "hppa";
#elif defined(__m68k__)
const char Probe_Architecture[] = "m68k";
#elif defined(__alpha__)
const char Probe_Architecture[] = "alpha";
#elif defined(__sh__)
const char Probe_Architecture[] = "sh4";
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
