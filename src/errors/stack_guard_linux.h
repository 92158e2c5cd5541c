// The guard area below the stack that the program runs on: a fault there is the stack's overflow.
//
//   Set_Lowest_Stack_Address(stack_top - stack_size);   // once, by whoever sets the stack up
//   if (In_Stack_Guard(failing_address, Lowest_Stack_Address())) ...
#pragma once

#include <cstdint>

namespace errors {

// A frame that runs past the stack's end faults within this much of it: no frame of the program
// comes near that size. Nothing else lies there: the kernel keeps the 128 MiB below the main
// thread's stack top free of other mappings, and a mapped stack has a guard of this size.
inline constexpr std::uintptr_t Stack_Guard_Size = std::uintptr_t{1} << 20;

// True when address lies in the Stack_Guard_Size bytes just below lowest_usable; never when the
// lowest usable address is unknown (0).
constexpr bool In_Stack_Guard(std::uintptr_t address, std::uintptr_t lowest_usable) {
  return address < lowest_usable && lowest_usable - address <= Stack_Guard_Size;
}

// The lowest address that the stack may use; 0 until it is set.
void Set_Lowest_Stack_Address(std::uintptr_t lowest_usable);
std::uintptr_t Lowest_Stack_Address();

}  // namespace errors
