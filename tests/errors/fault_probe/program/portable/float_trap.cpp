// A floating-point divide by zero with its trap enabled, where the C library can enable it.
#include <cfenv>

#include "errors/fault_probe/program/faults.h"

[[gnu::noinline]] void Divide_By_Zero_With_Trap_Enabled() {
  feenableexcept(FE_DIVBYZERO);
  volatile double zero = 0.0;
  volatile double quotient = 1.0 / zero;
  static_cast<void>(quotient);
}
