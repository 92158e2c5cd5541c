// How much of its buffer __builtin_setjmp fills on x86, 32- and 64-bit, with g++ and clang: the
// frame pointer, the resume address and the stack pointer, then the shadow-stack pointer when
// return addresses are also kept on a shadow stack. A region record holds no more than that, which
// keeps the frame of a recursive region small (tests/errors/region/resume_buffer_test.cpp checks
// the count).
#pragma once

#include <cstddef>

#include "base/build_target.h"

namespace errors {

inline constexpr std::size_t Resume_Words = base::Shadow_Stack_Build ? 4 : 3;

}  // namespace errors
