// RISC-V's floating-point unit never traps, and its C library's feenableexcept is only a stub,
// which the linker warns about: the divide by zero gives infinity, and the probe ends normally.
#include "errors/fault_probe/program/faults.h"

[[gnu::noinline]] void Divide_By_Zero_With_Trap_Enabled() {
  volatile double zero = 0.0;
  volatile double quotient = 1.0 / zero;
  static_cast<void>(quotient);
}
