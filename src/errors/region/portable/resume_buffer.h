// How much of its buffer __builtin_setjmp may fill where nothing narrower is known: the whole
// documented buffer of five words.
#pragma once

#include <cstddef>

namespace errors {

inline constexpr std::size_t Resume_Words = 5;

}  // namespace errors
