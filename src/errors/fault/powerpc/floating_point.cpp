#include "errors/fault/floating_point.h"

namespace errors {

// FPSCR all zero: every exception disabled, no flags set, round to nearest. Written by one mtfsf
// of all eight fields rather than through <cfenv>, whose functions read the register with mffsl,
// an instruction of POWER9 that older processors take as mffs and qemu-user 7.2 rejects on them.
void Reset_Floating_Point() { __builtin_mtfsf(0xFF, 0.0); }

}  // namespace errors
