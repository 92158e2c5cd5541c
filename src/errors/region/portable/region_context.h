// A handled region's platform state where the platform keeps none of its own (Linux): the jump
// restores every register that a raise can have changed, and the kernel re-arms nothing after a
// fault. The record stays as small as it was, since the empty context takes no room
// ([[no_unique_address]]).
#pragma once

namespace errors {

struct Region_Context {};

inline void Open_Region_Context(Region_Context&) {}

inline void Restore_Region_Context(const Region_Context&) {}

inline void Carry_On_After_Taken_Occurrence() {}

}  // namespace errors
