#include "console/literal_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace console {
namespace {

struct Scan_Case {
  std::string_view text;
  bool valid;
  Integer value;
  std::size_t next;
};

constexpr Scan_Case Invalid(std::string_view text) { return {text, false, 0, 0}; }

void Expect_Scans(const Scan_Case& c, std::string_view text, std::size_t position) {
  const Scan_Result got = Scan_Integer(text, position);
  EXPECT_EQ(got.valid, c.valid) << '"' << c.text << '"';
  if (!got.valid || !c.valid) return;
  EXPECT_EQ(got.value, c.value) << '"' << c.text << '"';
  EXPECT_EQ(got.next, c.next) << '"' << c.text << '"';
}

TEST(Scan_Integer, TakesALiteralAndTellsWhereItStopped) {
  const Scan_Case cases[] = {
      {"5", true, 5, 1},
      {"+5", true, 5, 2},
      {"-0", true, 0, 2},
      {"1_000", true, 1000, 5},
      {"7x", true, 7, 1},
      {"12abc", true, 12, 2},
      {"5.", true, 5, 1},
      {"16#FF#", true, 255, 6},
      {"16#ff#", true, 255, 6},
      {"16:FF:", true, 255, 6},
      {"16#F_F#", true, 255, 7},
      {"10#1_0#", true, 10, 7},
      {"16#FF#;", true, 255, 6},
      {"2#1#E3", true, 8, 6},
      {"2#1#e3", true, 8, 6},
      {"16:1:E2", true, 256, 7},
      {"1E3", true, 1000, 3},
      {"1e+2", true, 100, 4},
      {"1_0E0_1", true, 100, 7},
      {"0E99", true, 0, 4},
      {"0E99999999999999999999", true, 0, 22},    // the exponent is capped, never overflows
      {"1E000000000000000000001", true, 10, 23},  // leading zeros keep it under the cap
      {"1E2x", true, 100, 3},
      {"2E9", true, 2000000000, 3},
      {"16#1#E7", true, 268435456, 7},
      {"2#1#E30", true, 1073741824, 7},
      {"-2#1#E31", true, Integer_First, 8},
      {"2147483647", true, Integer_Last, 10},
      {"-2147483648", true, Integer_First, 11},
      {"-16#80000000#", true, Integer_First, 13},
      {"16#7FFFFFFF#", true, Integer_Last, 12},
  };
  for (const Scan_Case& c : cases) Expect_Scans(c, c.text, 0);
}

// A text that is not a based literal or has no exponent after all leaves the scan on the
// delimiter or the 'E'; what follows is left over for the end-of-field check.
TEST(Scan_Integer, StopsOnADelimiterOrAnEThatBeginsNothing) {
  const Scan_Case cases[] = {
      {"16#", true, 16, 2},     // a delimiter that ends the text
      {"16##", true, 16, 2},    // no extended digit after it
      {"16#G#", true, 16, 2},
      {"16#_F#", true, 16, 2},
      {"16#FF:", true, 16, 2},  // a character that closes nothing, after digits too
      {"16##E2", true, 16, 2},  // nor is there an exponent then
      {"1E", true, 1, 1},
      {"1E+", true, 1, 1},
      {"1E-2", true, 1, 1},
      {"1Ex", true, 1, 1},
      {"1E_1", true, 1, 1},
      {"5E", true, 5, 1},
      {"2#1#E", true, 1, 4},
  };
  for (const Scan_Case& c : cases) Expect_Scans(c, c.text, 0);
}

TEST(Scan_Integer, RefusesMalformedLiteralsAndValuesOutsideInteger) {
  const Scan_Case cases[] = {
      Invalid(""),
      Invalid("+"),
      Invalid("-"),
      Invalid("+-5"),
      Invalid("abc"),
      Invalid("_1"),
      Invalid("1_"),
      Invalid("1__0"),
      Invalid("1_x"),
      Invalid("16#FF"),  // no closing delimiter
      Invalid("16#F_"),
      Invalid("16#F_#"),
      Invalid("16#F__F#"),
      Invalid("17#1#"),  // base out of range
      Invalid("1#0#"),
      Invalid("0#0#"),
      Invalid("17##"),    // a bad base stays an overflow when the text turns out not to be based
      Invalid("2#102#"),  // a digit not below the base
      Invalid("2#12G"),   // nor does an overflow go away when it was not based after all
      Invalid("1E10"),
      Invalid("1E4294967296"),  // the cap keeps the exponent from wrapping to 0
      Invalid("1E2147483648"),  // or to a negative count
      Invalid("3E9"),
      Invalid("2#1#E31"),
      Invalid("16#1#E8"),
      Invalid("1E1_"),
      Invalid("1E1__0"),
      Invalid("1E1_x"),
      Invalid("2147483648"),
      Invalid("-2147483649"),
      Invalid("4294967295"),
      Invalid("4294967296"),  // wraps to 0
      Invalid("-4294967296"),
      Invalid("4294967301"),   // wraps to 5
      Invalid("-6442450944"),  // 2^32 + 2^31 wraps to 2^31
      Invalid("42949672950"),
      Invalid("4294967298#1#"),  // a wrapped base of 2 is still an overflow
      Invalid("16#FFFFFFFF#"),
      Invalid("16#100000000#"),
      Invalid("-16#180000000#"),
  };
  for (const Scan_Case& c : cases) Expect_Scans(c, c.text, 0);
}

TEST(Scan_Integer, StartsAtThePositionGiven) {
  Expect_Scans({"  42", true, 42, 4}, "  42", 2);
  Expect_Scans({"x-7;", true, -7, 3}, "x-7;", 1);
  Expect_Scans(Invalid("5 at its end"), "5", 1);
}

// The text ends where the view ends, whatever the memory after it holds.
TEST(Scan_Integer, NeverReadsPastTheEndOfTheText) {
  const std::string_view memory = "12#5#E3_1_";
  Expect_Scans({"12#", true, 12, 2}, memory.substr(0, 3), 0);
  Expect_Scans(Invalid("12#5"), memory.substr(0, 4), 0);
  Expect_Scans({"12#5#E", true, 5, 5}, memory.substr(0, 6), 0);
  Expect_Scans({"12#5#E3", true, 8640, 7}, memory.substr(0, 7), 0);
  Expect_Scans(Invalid("12#5#E3_"), memory.substr(0, 8), 0);
  Expect_Scans(Invalid("-"), std::string_view("-5").substr(0, 1), 0);
  Expect_Scans(Invalid("1_"), std::string_view("1_2").substr(0, 2), 0);
}

}  // namespace
}  // namespace console
