// The guard page at the end of the main thread's stack on Windows: a stack overflow uses it up,
// and it must be put back before the stack can overflow again with a fault rather than a silent
// death.
//
//   Note_Stack_Guard_Spent();   // by the fault handler, on a stack overflow
//   Rearm_Stack_Guard();        // by a region that took the occurrence, on the unwound stack
#pragma once

namespace errors {

void Note_Stack_Guard_Spent();

// Puts the guard page back if an overflow used it up; otherwise does nothing.
void Rearm_Stack_Guard();

}  // namespace errors
