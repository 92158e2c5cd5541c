// Which way the processor's stack grows: on PA-RISC toward higher addresses, the main thread's,
// a mapped one and the signal stack alike. The stack's owner reads it where it places the guards
// and tells an overflow (stack_overflow.h).
#pragma once

namespace errors {

inline constexpr bool Stack_Grows_Upward = true;

}  // namespace errors
