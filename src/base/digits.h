// The digits of the numbers that quimbel reads and writes: '0' .. '9' and 'A' .. 'F' ('a' .. 'f'
// read alike), their values, and the writing of a number's digits from its right end. Both the
// console's integers and the errors' location texts use them.
//
//   std::array<char, Max_Digits<Unsigned>(16)> digits;
//   const char* first = Put_Digits_Backward(255, 16, digits.data() + digits.size());   // "FF"
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

#include "base/integer_types.h"

// The digit of each value, 0 .. 15: the widest base is 16.
inline constexpr std::string_view Digit_Chars = "0123456789ABCDEF";
inline constexpr Unsigned Widest_Base = Digit_Chars.size();

// What Extended_Digit_Value gives for a code that is no digit.
inline constexpr Unsigned No_Digit = Widest_Base;

namespace digits_detail {

// One entry per character code, 0 .. 255.
inline constexpr std::size_t Code_Count = std::numeric_limits<unsigned char>::max() + std::size_t{1};

inline constexpr std::array<unsigned char, Code_Count> Values = [] {
  std::array<unsigned char, Code_Count> values{};
  values.fill(static_cast<unsigned char>(No_Digit));
  for (std::size_t d = 0; d < Digit_Chars.size(); ++d) {
    const char upper = Digit_Chars[d];
    values[static_cast<unsigned char>(upper)] = static_cast<unsigned char>(d);
    if (upper >= 'A') values[static_cast<unsigned char>(upper - 'A' + 'a')] = static_cast<unsigned char>(d);
  }
  return values;
}();

}  // namespace digits_detail

// The value of an extended digit, 0 .. 15, or No_Digit. The code is a character code 0 .. 255, or
// anything else (EOF, a negative char), which is no digit.
constexpr Unsigned Extended_Digit_Value(int code) {
  if (code < 0 || code >= static_cast<int>(digits_detail::Values.size())) return No_Digit;
  return digits_detail::Values[static_cast<std::size_t>(code)];
}

constexpr bool Is_Extended_Digit(int code) { return Extended_Digit_Value(code) != No_Digit; }

// '0' .. '9'.
constexpr bool Is_Digit(int code) { return Extended_Digit_Value(code) < 10; }

// The number of digits of value in base (2 .. 16).
constexpr std::size_t Digit_Count(Unsigned value, Unsigned base) {
  std::size_t count = 1;
  for (value /= base; value != 0; value /= base) ++count;
  return count;
}

// The most digits that a non-negative value of T has in base (2 .. 16).
template <typename T>
constexpr std::size_t Max_Digits(Unsigned base) {
  static_assert(std::numeric_limits<T>::max() <= Unsigned_Last);
  return Digit_Count(static_cast<Unsigned>(std::numeric_limits<T>::max()), base);
}

// Writes the digits of value in base (2 .. 16) right to left, the last one just before `end`, and
// gives the first; 0 is written as "0". Room for Max_Digits<Unsigned>(base) characters is needed.
constexpr char* Put_Digits_Backward(Unsigned value, Unsigned base, char* end) {
  do {
    *--end = Digit_Chars[value % base];
    value /= base;
  } while (value != 0);
  return end;
}
