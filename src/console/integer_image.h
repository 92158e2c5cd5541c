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

#include "console/integer_field.h"
#include "digits.h"
#include "integer_types.h"

namespace console {

// The longest image: the sign, the base in decimal, two delimiters and the digits of the largest
// magnitude in the smallest base (-2147483648 in base 2 takes 36 characters).
inline constexpr std::size_t Longest_Image =
    1 + Digit_Count(Max_Base, Decimal_Base) + 2 + Max_Digits<Unsigned>(Min_Base);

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
