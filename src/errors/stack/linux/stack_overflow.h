// What the Linux fault handler asks of the main stack: whether a fault is that stack's overflow.
//
//   if (Is_Stack_Overflow(failing_address, interrupted_stack_pointer)) ...
#pragma once

#include <cstdint>

#include "stack_growth.h"

namespace errors {

// An address as it lies along the stack's growth: itself on a stack that grows downward, its
// complement on one that grows upward, whose growth then runs toward lower values too. So the
// tests below are written once, for a stack that grows downward, and mirror themselves: on one
// that grows upward, every address they take is along its growth, lowest_usable is the complement
// of the highest usable byte, and the guard lies above that byte.
constexpr std::uintptr_t Along_Growth(std::uintptr_t address, bool upward = Stack_Grows_Upward) {
  return upward ? ~address : address;
}

// A frame that runs past the stack's end faults within this much of it: no frame of the program
// comes near that size. Nothing else lies there: a mapped stack has a guard of this size, and the
// kernel keeps the gap below the main thread's stack free of other mappings.
inline constexpr std::uintptr_t Stack_Guard_Size = std::uintptr_t{1} << 20;

// True when address lies in the Stack_Guard_Size bytes just below lowest_usable; never when the
// lowest usable address is unknown (0).
constexpr bool In_Stack_Guard(std::uintptr_t address, std::uintptr_t lowest_usable) {
  return address < lowest_usable && lowest_usable - address <= Stack_Guard_Size;
}

// True when a fault at address hit the stack where it really ended, for code interrupted with
// stack_pointer on the stack that spans lowest_usable to top (0: not known): at or just above the
// stack pointer (a frame's own stores), or within the guard's reach below it (a push, a call, a
// frame being laid out). This holds wherever the stack ends, also where an address-space limit
// stopped the main thread's stack short of its size. A stack pointer elsewhere (on the signal
// stack) says nothing of this stack, nor does an address at or above its top.
constexpr bool At_Stack_Pointer(std::uintptr_t address, std::uintptr_t stack_pointer, std::uintptr_t lowest_usable,
                                std::uintptr_t top, std::uintptr_t page_size) {
  const std::uintptr_t limit = top != 0 ? top : ~std::uintptr_t{0};
  if (stack_pointer == 0 || stack_pointer > limit || stack_pointer + Stack_Guard_Size < lowest_usable) return false;
  if (address >= stack_pointer) return address < limit && address - stack_pointer < page_size;
  return stack_pointer - address <= Stack_Guard_Size;
}

// True when a fault at failing_address, in code whose stack pointer was stack_pointer, is the
// stack's overflow: in the guard past the main stack's end, or at the stack pointer on it.
bool Is_Stack_Overflow(std::uintptr_t failing_address, std::uintptr_t stack_pointer);

}  // namespace errors
