// Moving onto another stack for one call, on the same thread: per architecture where it pays, with
// the C library's contexts as the portable way.
#pragma once

#include <cstddef>

namespace errors {

// Calls body with its stack in the size bytes from bottom, and comes back on the caller's stack
// when body returns.
void Call_On_Stack(void (*body)(), char* bottom, std::size_t size);

}  // namespace errors
