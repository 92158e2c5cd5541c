// The floating-point environment at start-up.
#pragma once

namespace errors {

// Resets the floating-point unit to its default state, with every exception masked.
void Reset_Floating_Point();

}  // namespace errors
