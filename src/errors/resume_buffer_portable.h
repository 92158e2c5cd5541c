// How much of its buffer __builtin_setjmp may fill where nothing narrower is known: the whole
// documented buffer of five words, the resume address second.
#pragma once

#include <cstddef>

namespace errors {

inline constexpr std::size_t Resume_Words = 5;

// The word that holds the address at which a resumed region goes on.
inline constexpr std::size_t Resume_Address_Word = 1;

}  // namespace errors
