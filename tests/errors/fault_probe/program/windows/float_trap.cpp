// A floating-point divide by zero with its trap enabled through the C runtime's control word.
#include <float.h>

#include "errors/fault_probe/program/faults.h"

[[gnu::noinline]] void Divide_By_Zero_With_Trap_Enabled() {
  _controlfp(_controlfp(0, 0) & ~static_cast<unsigned>(_EM_ZERODIVIDE), _MCW_EM);
  volatile double zero = 0.0;
  volatile double quotient = 1.0 / zero;
  static_cast<void>(quotient);
}
