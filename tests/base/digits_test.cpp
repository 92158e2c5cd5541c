// The digits shared by the console and the errors: their values when read, and their writing.
#include "base/digits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// The value that each code should have, written out plainly.
Unsigned Expected_Value(int code) {
  if (code >= '0' && code <= '9') return static_cast<Unsigned>(code - '0');
  if (code >= 'A' && code <= 'F') return static_cast<Unsigned>(code - 'A' + 10);
  if (code >= 'a' && code <= 'f') return static_cast<Unsigned>(code - 'a' + 10);
  return No_Digit;
}

TEST(Extended_Digit_Value, GivesTheValueOfEveryDigitAndNoDigitForAnythingElse) {
  for (int code = -1; code <= 256; ++code) {
    EXPECT_EQ(Extended_Digit_Value(code), Expected_Value(code)) << "code " << code;
    EXPECT_EQ(Is_Extended_Digit(code), Expected_Value(code) != No_Digit) << "code " << code;
    EXPECT_EQ(Is_Digit(code), code >= '0' && code <= '9') << "code " << code;
  }
  // A char above 127 is negative where char is signed: still no digit.
  EXPECT_FALSE(Is_Extended_Digit(static_cast<char>(0xE6)));
  EXPECT_EQ(Extended_Digit_Value(EOF), No_Digit);
}

TEST(Put_Digits_Backward, WritesTheDigitsJustBeforeTheEnd) {
  struct Case {
    Unsigned value;
    Unsigned base;
    std::string want;
  };
  const Case cases[] = {
      {0, 10, "0"},
      {7, 10, "7"},
      {120, 10, "120"},
      {4294967295u, 10, "4294967295"},
      {255, 16, "FF"},
      {2147483648u, 16, "80000000"},
      {5, 2, "101"},
      {4294967295u, 2, std::string(32, '1')},
      {35, 3, "1022"},
  };
  for (const Case& c : cases) {
    std::array<char, 40> buffer;
    buffer.fill('.');
    char* const end = buffer.data() + 36;
    char* const first = Put_Digits_Backward(c.value, c.base, end);
    EXPECT_EQ(std::string(first, end), c.want) << c.value << " base " << c.base;
    EXPECT_EQ(Digit_Count(c.value, c.base), c.want.size()) << c.value << " base " << c.base;
    // Nothing outside the digits is touched.
    EXPECT_EQ(std::string(buffer.data(), first), std::string(static_cast<std::size_t>(first - buffer.data()), '.'));
    EXPECT_EQ(std::string(end, buffer.data() + buffer.size()), "....");
  }
}

TEST(Max_Digits, IsTheDigitCountOfTheTypesLargestValue) {
  static_assert(Max_Digits<Integer>(10) == 10);
  static_assert(Max_Digits<Unsigned>(10) == 10);
  static_assert(Max_Digits<Unsigned>(16) == 8);
  static_assert(Max_Digits<Unsigned>(2) == 32);
  static_assert(Max_Digits<unsigned char>(10) == 3);
  static_assert(Digit_Count(16, 10) == 2);
}

}  // namespace
