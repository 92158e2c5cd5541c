// The 32 MiB stack on which the dialogue and its recursion run.
#pragma once

#include <cstddef>

namespace app {

inline constexpr std::size_t Main_Stack_Size = 33554432;

// Arranges for the main thread's stack to be Main_Stack_Size bytes; called first thing.
void Reserve_Main_Stack();

// Runs body on that stack, on the calling thread.
void Run_On_Main_Stack(void (*body)());

}  // namespace app
