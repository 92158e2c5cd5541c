// Which way the processor's stack grows: toward lower addresses, as on every architecture but one
// (hppa's stack_growth.h). The stack's owner reads it where it places the guards and tells an
// overflow (stack_overflow.h).
#pragma once

namespace errors {

inline constexpr bool Stack_Grows_Upward = false;

}  // namespace errors
