// The 32 MiB stack on which the dialogue and its recursion run.
#pragma once

#include <cstddef>

namespace app {

inline constexpr std::size_t Main_Stack_Size = 33554432;

// Arranges for a stack of Main_Stack_Size bytes, committed a page at a time as it is used, and
// tells the fault handler where it ends where the handler needs to know; called first thing.
void Reserve_Main_Stack();

// Runs body on that stack, on the calling thread. No handled region may be open around the call:
// a raise must not cross from one stack to the other.
void Run_On_Main_Stack(void (*body)());

}  // namespace app
