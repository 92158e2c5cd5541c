// Which way the processor's stack grows: toward lower addresses, but on PA-RISC (hppa) toward
// higher ones. The stack's owner reads it where it places the guards and tells an overflow.
//
//   In_Stack_Guard(Along_Growth(failing_address), end_along_growth)
#pragma once

#include <cstdint>

namespace errors {

#if defined(__hppa__)
inline constexpr bool Stack_Grows_Upward = true;
#else
inline constexpr bool Stack_Grows_Upward = false;
#endif

// An address as it lies along the stack's growth: itself on a stack that grows downward, its
// complement on one that grows upward, whose growth then runs toward lower values too. So the
// tests of an overflow are written once, for a downward stack, and mirror themselves.
constexpr std::uintptr_t Along_Growth(std::uintptr_t address, bool upward = Stack_Grows_Upward) {
  return upward ? ~address : address;
}

}  // namespace errors
