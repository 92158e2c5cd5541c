/*
 * Feeds byte strings to the integer Get and checks two things together: the value or error
 * delivered, and the bytes left in the stream. Most tests are tables run through Expect_Reads,
 * where width 0 reads a literal of free length and a positive width reads a field of at most that
 * many characters. Errors arrive as Outcome values, so a row states a number or a raise in the
 * same column. The remaining tests look at what a table row cannot show: the page, line and column
 * counters, the file checks, the width range and the current input.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/get_outcome.h"
#include "console/integer_io.h"
#include "console/integer_test_files.h"
#include "console/standard_files.h"
#include "console/text_io.h"
#include "errors/identity/standard_identities.h"
#include "support/harness/raised.h"

namespace console {
namespace {

using test_support::Input_File;
using test_support::Run_Capturing;

// Input, result and remainder belong together: an error still consumes characters, so rest is
// stated for failing rows too.
struct Get_Case {
  std::string input;
  Outcome want;
  std::string rest;  // what stays unread
};

// Read must come before Rest, because Rest drains the stream. Rest takes its bytes from the stream
// itself, so a character that Get looked at and pushed back shows up again in it.
void Expect_Reads(const Get_Case& c, Field width) {
  Input_File input(c.input);
  EXPECT_EQ(Read(input.file(), width), c.want) << '"' << c.input << "\" width " << width;
  EXPECT_EQ(input.Rest(), c.rest) << '"' << c.input << "\" width " << width;
}

std::string Repeat(std::size_t count, char c) { return std::string(count, c); }

// The literal ends at the first character that cannot continue it, and that character must be
// readable afterwards: "12abc" gives 12 and leaves "abc". An exponent scales by the literal's own
// base, so "2#1#E3" is 1 * 2^3 = 8. The long rows are each exactly 255 characters, for example 2 +
// 252 + 1 for "1E", the zeros and the 9.
TEST(Get, ReadsALiteralAndLeavesTheCharacterAfterItUnread) {
  const Get_Case cases[] = {
      {"  +5\n", Value(5), "\n"},
      {"\t 5\n", Value(5), "\n"},
      {"-0\n", Value(0), "\n"},
      {"1_000\n", Value(1000), "\n"},
      {Repeat(22, '0') + "5\n", Value(5), "\n"},
      {"12abc\n", Value(12), "abc\n"},
      {"5.\n", Value(5), ".\n"},
      {"5 abc\n", Value(5), " abc\n"},
      {"5\r\n", Value(5), "\r\n"},
      {"\n7\n", Value(7), "\n"},
      {"  \n\t\n\n 7\n", Value(7), "\n"},
      {"16#FF#\n", Value(255), "\n"},
      {"16#ff#\n", Value(255), "\n"},
      {"16:FF:\n", Value(255), "\n"},
      {"16#FF#:\n", Value(255), ":\n"},
      {"2#101#\n", Value(5), "\n"},
      {"2#1#E3\n", Value(8), "\n"},
      {"1E3\n", Value(1000), "\n"},
      {"1e+2\n", Value(100), "\n"},
      {"0E99\n", Value(0), "\n"},
      {"2147483647\n", Value(Integer_Last), "\n"},
      {"-2147483648\n", Value(Integer_First), "\n"},
      {"5", Value(5), ""},  // end of input ends the literal and is not pushed back
      {"0E" + Repeat(253, '9') + "\n", Value(0), "\n"},
      {"1E" + Repeat(252, '0') + "9\n", Value(1000000000), "\n"},
      {Repeat(254, '0') + "5\n", Value(5), "\n"},  // 255 characters: the buffer is full, not over
  };
  for (const Get_Case& c : cases) Expect_Reads(c, 0);
}

// Two errors are kept apart. Bad_Literal means that the loaded text does not form a valid Integer,
// by syntax, base or range. Left_Over means that a valid number was found but loaded characters
// remain after it: "5E" loads both characters, the scan takes 5, and the 'E' is left. In the
// Too_Long row 256 of the 300 digits are consumed, which leaves 44.
TEST(Get, RaisesDataErrorForTextThatIsNoLiteral) {
  const Get_Case cases[] = {
      {"1__0\n", Bad_Literal, "_0\n"},  // "1_" was loaded
      {"_1\n", Bad_Literal, "_1\n"},    // nothing was loaded
      {"1_\n", Bad_Literal, "\n"},
      {"+\n", Bad_Literal, "\n"},
      {"+-5\n", Bad_Literal, "-5\n"},
      {"-", Bad_Literal, ""},
      {"abc\n", Bad_Literal, "abc\n"},
      {"\xe9\n", Bad_Literal, "\xe9\n"},  // characters above 127 are pushed back intact,
      {"\xff\n", Bad_Literal, "\xff\n"},  // 255 included, which as a char would be EOF
      {"16#FF:\n", Bad_Literal, ":\n"},
      {"16#FF\n", Bad_Literal, "\n"},
      {"16#F_\n", Bad_Literal, "\n"},
      {"16#F__F#\n", Bad_Literal, "_F#\n"},
      {"17#1#\n", Bad_Literal, "\n"},
      {"2#102#\n", Bad_Literal, "\n"},
      {"1E10\n", Bad_Literal, "\n"},
      {"1E4294967296\n", Bad_Literal, "\n"},  // capped, the exponent cannot wrap to 0
      {"1E1__0\n", Bad_Literal, "_0\n"},
      {"2147483648\n", Bad_Literal, "\n"},
      {"-2147483649\n", Bad_Literal, "\n"},
      {"4294967296\n", Bad_Literal, "\n"},
      {"12345678901\n", Bad_Literal, "\n"},
      {"99999999999\n", Bad_Literal, "\n"},
      {"16##\n", Left_Over, "\n"},  // the scan takes 16 and stops on the first '#'
      {"16#\n", Left_Over, "\n"},
      {"16#_1#\n", Left_Over, "_1#\n"},
      {"1E-2\n", Left_Over, "\n"},  // no exponent: the scan stops on the 'E'
      {"5E\n", Left_Over, "\n"},
      {"1E+\n", Left_Over, "\n"},
      {Repeat(300, '1') + "\n", Too_Long, Repeat(44, '1') + "\n"},  // the 256th is lost
  };
  for (const Get_Case& c : cases) Expect_Reads(c, 0);
}

// Values whose accumulation wraps modulo 2^32 are refused, whatever the wrapped value would say.
TEST(Get, RefusesEveryValueThatWrapsTheAccumulator) {
  // Each row would look acceptable, or merely different, if only the wrapped value were examined.
  // 4294967301 is 2^32 + 5 and so reduces to 5, while -6442450944 reduces to -2^31, which is
  // Integer_First. The overflow has to be remembered apart from the value.
  const Get_Case cases[] = {
      {"4294967295\n", Bad_Literal, "\n"},
      {"-4294967296\n", Bad_Literal, "\n"},  // wraps to 0
      {"4294967301\n", Bad_Literal, "\n"},   // wraps to 5
      {"-6442450944\n", Bad_Literal, "\n"},  // wraps to 2^31
      {"42949672950\n", Bad_Literal, "\n"},
      {"4294967298#1#\n", Bad_Literal, "\n"},  // wraps to a valid-looking base 2
      {"-10#4294967296#\n", Bad_Literal, "\n"},
      {"-3#102002022201221111211#\n", Bad_Literal, "\n"},  // 2^32 in base 3, wraps to 0
      {"-7#211301422354#\n", Bad_Literal, "\n"},           // 2^32 in base 7
      {"16#100000000#\n", Bad_Literal, "\n"},
  };
  for (const Get_Case& c : cases) Expect_Reads(c, 0);
}

// Writes value as a based literal followed by a line terminator. Remainders come out lowest digit
// first, so each is inserted at the front: 5 in base 2 yields 1, 0, 1 and gives "2#101#\n". The
// loop runs at least once, so zero would still get a digit. The digit table limits base to 16.
std::string In_Base(unsigned long long value, unsigned base) {
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[value % base]);
    value /= base;
  } while (value != 0);
  return std::to_string(base) + "#" + digits + "#\n";
}

TEST(Get, TakesBasedLiteralsUpToTheLimitsOfIntegerInEveryBase) {
  // The unsigned long long operand keeps the shifts, and the products with base below, clear of
  // 32-bit overflow.
  constexpr unsigned long long Two_To_31 = 1ULL << 31;
  constexpr unsigned long long Two_To_32 = 1ULL << 32;
  for (unsigned base = 2; base <= 16; ++base) {
    // The range is lopsided: 2^31 - 1 is the largest positive value, but 2^31 is accepted after a
    // minus sign.
    Expect_Reads({In_Base(Two_To_31 - 1, base), Value(Integer_Last), "\n"}, 0);
    Expect_Reads({"-" + In_Base(Two_To_31, base), Value(Integer_First), "\n"}, 0);
    // These lie just past Integer, at the last value before a 32-bit wrap, and beyond it, where
    // the remainders are 0, 1, 2^31 and 0 again.
    for (const unsigned long long too_big :
         {Two_To_31, Two_To_32 - 1, Two_To_32, Two_To_32 + 1, Two_To_32 + Two_To_31, Two_To_32 * base}) {
      Expect_Reads({In_Base(too_big, base), Bad_Literal, "\n"}, 0);
      // 2^31 is valid when negated, so that one magnitude is raised to 2^31 + 1 to make it too big
      // on this side as well.
      Expect_Reads({"-" + In_Base(too_big + (too_big == Two_To_31 ? 1 : 0), base), Bad_Literal, "\n"}, 0);
    }
  }
}

// END_ERROR requires that nothing but blanks and terminators came before the end. A lone "-" has
// already begun a literal, so it is Bad_Literal instead.
TEST(Get, RaisesEndErrorWhenInputEndsBeforeTheLiteral) {
  const Get_Case cases[] = {
      {"", End_Of_Input, ""},
      {"  \n\t\n", End_Of_Input, ""},
      {"\n\f\n", End_Of_Input, ""},
  };
  for (const Get_Case& c : cases) Expect_Reads(c, 0);
}

TEST(Get, PassesOverPageTerminatorsOnARegularFile) {
  const Get_Case cases[] = {
      {"\f7\n", Value(7), "\n"},
      {"\n\f 7\n", Value(7), "\n"},
      {"7\f\n", Value(7), "\f\n"},  // not after the literal
  };
  for (const Get_Case& c : cases) Expect_Reads(c, 0);
}

// The expected position after the read. Counting starts at 1, so col is one more than the
// characters consumed on the current line.
struct Counter_Case {
  std::string input;
  Field width;
  Natural page, line, col;
};

// "  +5" consumes four characters and ends at column 5. "1__0" consumes '1' and one '_' before
// failing, so it ends at column 3.
TEST(Get, KeepsTheCountersOfTheCharactersItConsumed) {
  const Counter_Case cases[] = {
      {"5\n", 0, 1, 1, 2},
      {"  +5\n", 0, 1, 1, 5},   // blanks count; the pushed-back LF does not
      {"\n\n7\n", 0, 1, 3, 2},  // each skipped line terminator
      {"\f7\n", 0, 2, 1, 2},    // a page terminator on a disk file
      {"12abc\n", 0, 1, 1, 3},
      {"1__0\n", 0, 1, 1, 3},
      {Repeat(300, '1'), 0, 1, 1, 257},  // the lost character is counted too
      {"  120\n", 5, 1, 1, 6},
      {"12\n", 5, 1, 1, 3},
  };
  for (const Counter_Case& c : cases) {
    Input_File input(c.input);
    // The result is dropped on purpose: some rows raise, and the counters must be right after a
    // failure too.
    Read(input.file(), c.width);
    EXPECT_EQ(input.file()->Page, c.page) << '"' << c.input << '"';
    EXPECT_EQ(input.file()->Line, c.line) << '"' << c.input << '"';
    EXPECT_EQ(input.file()->Col, c.col) << '"' << c.input << '"';
  }
}

// Leading blanks count towards the width, so "  120" with width 3 is the field "  1" and gives 1.
// Line terminators are not skipped as they are with width 0, hence the empty field in "\n42". The
// field is consumed even when its text is wrong: "1__0" with width 4 leaves just the line
// terminator.
TEST(Get, ReadsAFieldOfFixedWidth) {
  struct Width_Case {
    Get_Case c;
    Field width;
  };
  const Width_Case cases[] = {
      {{"  120\n", Value(120), "\n"}, 5},
      {{"        120;", Value(120), ";"}, 11},
      {{"  120\n", Value(1), "20\n"}, 3},  // exactly width characters
      {{"12345678", Value(1234), "5678"}, 4},
      {{"42\n", Value(42), "\n"}, 11},   // stops before a line terminator
      {{"5", Value(5), ""}, 3},          // and at end of input
      {{"120  X", Value(120), "X"}, 5},  // trailing blanks are allowed
      {{"  -5\t\n", Value(-5), "\n"}, 5},
      {{"16#FF#Z", Value(255), "Z"}, 6},
      {{"1E3", Value(1000), ""}, 3},
      {{Repeat(254, '0') + "7;", Value(7), ";"}, 255},
      {{"12abc\n", Left_Over_In_Field, "\n"}, 5},
      {{"12ab\n", Left_Over_In_Field, "b\n"}, 3},
      {{"1 2\n", Left_Over_In_Field, "\n"}, 3},
      {{"16##\n", Left_Over_In_Field, "\n"}, 4},
      {{"\n42\n", Bad_Literal, "\n42\n"}, 5},  // an empty field
      {{"   \n", Bad_Literal, "\n"}, 5},       // a field of blanks
      {{"1__0\n", Bad_Literal, "\n"}, 4},
      {{"99999999999", Bad_Literal, ""}, 11},
      {{"", End_Of_Input, ""}, 5},
  };
  for (const Width_Case& w : cases) Expect_Reads(w.c, w.width);
}

TEST(Get, PassesOtherErrorsThroughUnchanged) {
  Input_File input("5\n");
  // The copy differs from the input record in Mode alone, so the mode is what gets it refused.
  Text_File output = *input.file();
  output.Mode = File_Mode::Out_File;
  EXPECT_EQ(Read(nullptr, 0), Raises(errors::STATUS_ERROR, "s-fileio:166"));
  EXPECT_EQ(Read(&output, 0), Raises(errors::MODE_ERROR, "s-fileio:168"));
  EXPECT_EQ(Read(nullptr, 3), Raises(errors::STATUS_ERROR, "s-fileio:166"));
  EXPECT_EQ(Read(&output, 3), Raises(errors::MODE_ERROR, "s-fileio:168"));
}

// The values are -1 and 256, one step outside each end. The unread "5\n" at the end shows that
// neither call touched the stream.
TEST(Get, RefusesAWidthOutsideItsRange) {
  Input_File input("5\n");
  for (const Field width : {-1, Max_Field + 1}) {
    const Outcome got = Read(input.file(), width);
    EXPECT_EQ(got.name, "CONSTRAINT_ERROR") << width;
  }
  EXPECT_EQ(input.Rest(), "5\n");
}

// Current_Input is shared by the whole program. Run_Capturing holds back a raise, so the line that
// restores the pointer is reached before the local file is closed.
TEST(Get, ReadsTheCurrentInput) {
  Input_File input("  42;");
  Text_File* const saved = Current_Input;
  Current_Input = input.file();
  Integer value = 0;
  const test_support::Raised raised = Run_Capturing([&] { value = Get(0); });
  Current_Input = saved;
  EXPECT_FALSE(raised.raised) << raised.name << " " << raised.message;
  EXPECT_EQ(value, 42);
  EXPECT_EQ(input.Rest(), ";");
}

}  // namespace
}  // namespace console
