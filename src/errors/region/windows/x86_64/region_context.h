// A handled region's platform state on 64-bit Windows: none. The structured exception handlers
// are found from the code's unwind tables, not from a chain in the stack that a raise would have
// to put back, so the record stays as small as it is on Linux ([[no_unique_address]]).
#pragma once

#include "errors/stack/windows/stack_guard.h"

namespace errors {

struct Region_Context {};

inline void Open_Region_Context(Region_Context&) {}

inline void Restore_Region_Context(const Region_Context&) {}

// The stack has unwound to the region that took the occurrence: a guard page that a stack
// overflow used up can be put back now, so that the next overflow is caught too.
inline void Carry_On_After_Taken_Occurrence() { Rearm_Stack_Guard(); }

}  // namespace errors
