// The text of an Integer for a field: decimal or based, right-aligned, the sign next to the number.
// Digits are written from the right end of a fixed buffer; the field is the buffer's tail.
//
//   Image_Buffer image;
//   Set_Image_Based_Integer(-255, 11, 16, image);   // "    -16#FF#"
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "base/digits.h"
#include "base/integer_types.h"
#include "console/integer_field.h"

namespace console {

// The magnitude of an item, taken modulo 2^32: that of Integer_First is 2147483648.
constexpr Unsigned Magnitude(Integer item) {
  return item < 0 ? 0u - static_cast<Unsigned>(item) : static_cast<Unsigned>(item);
}

// The longest image in any base: the sign, the base in decimal, two delimiters and the digits of
// the largest magnitude (-2147483648 in base 2 takes 36 characters; a decimal image is shorter).
inline constexpr std::size_t Longest_Image = [] {
  std::size_t longest = 0;
  for (Number_Base base = Min_Base; base <= Max_Base; ++base) {
    const auto b = static_cast<Unsigned>(base);
    longest = std::max(longest, 1 + Digit_Count(b, 10) + 2 + Digit_Count(Magnitude(Integer_First), b));
  }
  return longest;
}();

// Room for the widest field and for any image.
inline constexpr std::size_t Image_Buffer_Length = std::max<std::size_t>(Max_Field, Longest_Image);

using Image_Buffer = std::array<char, Image_Buffer_Length>;

// '-' for a negative item, then its decimal digits; no padding.
std::string_view Set_Image_Integer(Integer item, Image_Buffer& image);

// The decimal image right-aligned in width characters; a longer image is given whole.
std::string_view Set_Image_Width_Integer(Integer item, Field width, Image_Buffer& image);

// "base#digits#" (upper-case digits), '-' before the base of a negative item, right-aligned in width.
std::string_view Set_Image_Based_Integer(Integer item, Field width, Number_Base base, Image_Buffer& image);

}  // namespace console
