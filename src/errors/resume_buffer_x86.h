// How much of its buffer __builtin_setjmp fills on x86, 32- and 64-bit, with g++ and clang: the
// frame pointer, the resume address and the stack pointer, then the shadow-stack pointer when
// return addresses are also kept on a shadow stack. A region record holds no more than that, which
// keeps the frame of a recursive region small (tests/errors/resume_buffer_test.cpp checks the count).
#pragma once

#include <cstddef>

namespace errors {

#if defined(__CET__)
#if __CET__ & 2
inline constexpr std::size_t Resume_Words = 4;
#else
inline constexpr std::size_t Resume_Words = 3;
#endif
#else
inline constexpr std::size_t Resume_Words = 3;
#endif

// The word that holds the address at which a resumed region goes on.
inline constexpr std::size_t Resume_Address_Word = 1;

}  // namespace errors
