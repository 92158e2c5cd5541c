/*
 * Writes integers to temporary files and compares the exact text, including blanks, sign and base
 * marks. The layout table goes through Written_By_Put, which makes a new file for each row, while
 * the image builders are also called directly on a buffer. Further tests set a line length or a
 * wrong mode on the file record, or pass arguments out of range, and check that a refused Put
 * leaves no partial output. The last one redirects Current_Output for the overloads that take no
 * file.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/integer_image.h"
#include "console/integer_io.h"
#include "console/integer_test_files.h"
#include "console/standard_files.h"
#include "console/text_io.h"
#include "errors/identity/standard_identities.h"
#include "support/harness/raised.h"

namespace console {
namespace {

using test_support::Output_File;
using test_support::Run_Capturing;

struct Put_Case {
  Integer item;
  Field width;
  Number_Base base;
  std::string want;
};

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

// A raise is returned as text in place of the output, so an unexpected error fails the comparison
// and shows its name and message there.
std::string Written_By_Put(Integer item, Field width, Number_Base base) {
  Output_File output;
  const test_support::Raised raised = Run_Capturing([&] { Put(output.file(), item, width, base); });
  if (raised.raised) return raised.name + " " + raised.message;
  return output.Written();
}

// The width is a minimum that covers the sign, the base and both '#' marks: -255 in base 16 is the
// seven characters "-16#FF#", so width 11 adds four blanks. Base 10 is written without a base
// prefix.
TEST(Put, WritesTheFieldRightAligned) {
  const Put_Case cases[] = {
      {120, 11, 10, Blanks(8) + "120"},
      {479001600, 11, 10, "  479001600"},
      {1, 11, 10, Blanks(10) + "1"},
      {0, 11, 10, Blanks(10) + "0"},
      {-5, 11, 10, Blanks(9) + "-5"},
      {Integer_First, 11, 10, "-2147483648"},
      {Integer_Last, 11, 10, " 2147483647"},
      {120, 0, 10, "120"},
      {0, 0, 10, "0"},
      {-1, 0, 10, "-1"},
      {Integer_First, 0, 10, "-2147483648"},
      {-100, 3, 10, "-100"},  // a longer image is written whole, the sign next to its digits
      {-100, 4, 10, "-100"},
      {-100, 5, 10, " -100"},
      {7, 1, 10, "7"},
      {255, 0, 16, "16#FF#"},
      {-255, 11, 16, "    -16#FF#"},
      {5, 0, 2, "2#101#"},
      {0, 0, 2, "2#0#"},
      {-1, 0, 16, "-16#1#"},
      {100, 5, 9, "9#121#"},
      {100, 8, 9, "  9#121#"},
      {11, 0, 11, "11#10#"},
      {168, 0, 13, "13#CC#"},
      {Integer_Last, 0, 16, "16#7FFFFFFF#"},
      {Integer_First, 0, 16, "-16#80000000#"},
      {Integer_First, 11, 16, "-16#80000000#"},
      {Integer_Last, 0, 2, "2#" + std::string(31, '1') + "#"},
      {Integer_First, 0, 2, "-2#1" + std::string(31, '0') + "#"},  // the longest image, 36
      {120, 255, 10, Blanks(252) + "120"},
      {-255, 255, 16, Blanks(248) + "-16#FF#"},
      {Integer_First, 255, 2, Blanks(219) + "-2#1" + std::string(31, '0') + "#"},
  };
  for (const Put_Case& c : cases) {
    EXPECT_EQ(Written_By_Put(c.item, c.width, c.base), c.want)
        << c.item << " width " << c.width << " base " << c.base;
  }
}

// The image builders agree with what Put writes, and give the field in the buffer.
TEST(Set_Image, BuildsTheFieldInTheImageBuffer) {
  // The calls share one buffer, so each result is compared before the next call builds its image.
  Image_Buffer image;
  EXPECT_EQ(Set_Image_Integer(-120, image), "-120");
  EXPECT_EQ(Set_Image_Width_Integer(-120, 6, image), "  -120");
  EXPECT_EQ(Set_Image_Based_Integer(-255, 11, 16, image), "    -16#FF#");
  EXPECT_EQ(Set_Image_Width_Integer(1, Max_Field, image), Blanks(254) + "1");
}

// The buffer's size follows from the longest image, which is Integer_First in base 2.
TEST(Set_Image, TheLongestImageIsTheOneTheBufferIsSizedFor) {
  // Integer_First in base 2 needs a sign, "2#", 32 digits and a closing '#': 1 + 2 + 32 + 1 = 36.
  // Changing either constant stops the build here.
  static_assert(Longest_Image == 36);
  static_assert(Image_Buffer_Length == 255);
  Image_Buffer image;
  EXPECT_EQ(Set_Image_Based_Integer(Integer_First, 0, 2, image), "-2#1" + std::string(31, '0') + "#");
  // Tries the extremes of Integer in each base, to show that no other base gives a longer image
  // than base 2.
  for (Number_Base base = Min_Base; base <= Max_Base; ++base) {
    for (const Integer item : {Integer_First, Integer_Last, -1, 0}) {
      EXPECT_LE(Set_Image_Based_Integer(item, 0, base, image).size(), Longest_Image) << item << " base " << base;
    }
  }
}

TEST(Put, KeepsAFieldOnOneLineOfABoundedFile) {
  struct Bounded_Case {
    std::string before;  // written first, on the same line
    Integer item;
    Field width;
    std::string want;
    Natural line, col;
  };
  const Bounded_Case cases[] = {
      {"", 123, 5, "  123", 1, 6},
      {"abcdef", 1234, 4, "abcdef1234", 1, 11},     // exactly fills the line
      {"abcdef", 123, 5, "abcdef\n  123", 2, 6},    // would pass its end: a new line first
      {"abcdefghij", 7, 0, "abcdefghij\n7", 2, 2},  // the line is full
      {"", 12345, 10, "     12345", 1, 11},
  };
  for (const Bounded_Case& c : cases) {
    Output_File output;
    output.file()->Line_Length = 10;
    // Both Puts run in one capture, and the first leaves the column from which the second has to
    // decide whether its field fits.
    const test_support::Raised raised = Run_Capturing([&] {
      Put(output.file(), std::string_view{c.before});
      Put(output.file(), c.item, c.width, 10);
    });
    EXPECT_FALSE(raised.raised) << c.before << "|" << c.item << ": " << raised.name;
    EXPECT_EQ(output.Written(), c.want) << c.before << "|" << c.item;
    EXPECT_EQ(output.file()->Line, c.line) << c.before << "|" << c.item;
    EXPECT_EQ(output.file()->Col, c.col) << c.before << "|" << c.item;
  }
}

// A field of 11 cannot fit a line of 10 even after a new line, so it is refused before any blank
// or line terminator goes out. The column still being 1 confirms it.
TEST(Put, RaisesLayoutErrorForAFieldLongerThanTheLine) {
  Output_File output;
  output.file()->Line_Length = 10;
  const test_support::Raised raised = Run_Capturing([&] { Put(output.file(), 120, 11, 10); });
  EXPECT_EQ(raised.name, "STD.IO_EXCEPTIONS.LAYOUT_ERROR");
  EXPECT_EQ(raised.message, "a-tigeau:85");
  EXPECT_EQ(output.Written(), "");  // nothing is written
  EXPECT_EQ(output.file()->Col, 1);
}

TEST(Put, AppliesTheWriteCheck) {
  Output_File output;
  // A copy of a valid output record with Mode alone changed, so the second refusal can come only
  // from the mode.
  Text_File input = *output.file();
  input.Mode = File_Mode::In_File;
  const test_support::Raised not_open = Run_Capturing([&] { Put(nullptr, 1, 11, 10); });
  EXPECT_EQ(not_open.name, "STD.IO_EXCEPTIONS.STATUS_ERROR");
  EXPECT_EQ(not_open.message, "s-fileio:179");
  const test_support::Raised reading = Run_Capturing([&] { Put(&input, 1, 11, 10); });
  EXPECT_EQ(reading.name, "STD.IO_EXCEPTIONS.MODE_ERROR");
  EXPECT_EQ(reading.message, "s-fileio:181");
}

// Widths must lie in 0 to 255 and bases in 2 to 16. Each row breaks one limit and keeps the other
// argument valid, so the error has a single cause.
TEST(Put, RefusesAWidthOrBaseOutsideItsRange) {
  const Put_Case cases[] = {
      {1, -1, 10, ""}, {1, Max_Field + 1, 10, ""}, {1, 0, 1, ""}, {1, 0, 0, ""}, {1, 0, 17, ""}};
  for (const Put_Case& c : cases) {
    Output_File output;
    const test_support::Raised raised = Run_Capturing([&] { Put(output.file(), c.item, c.width, c.base); });
    EXPECT_EQ(raised.name, "CONSTRAINT_ERROR") << "width " << c.width << " base " << c.base;
    EXPECT_EQ(output.Written(), "") << "width " << c.width << " base " << c.base;
  }
}

// Put(-7) must use the same width and base as the explicit defaults. Each field is 11 wide, 8 + 3
// and 9 + 2 characters, so 22 are written and the column ends at 23.
TEST(Put, WritesOnTheCurrentOutputWithTheDefaults) {
  Output_File output;
  Text_File* const saved = Current_Output;
  Current_Output = output.file();
  const test_support::Raised raised = Run_Capturing([] {
    Put(120, Default_Width, Default_Base);
    Put(-7);
  });
  // Restored before the expectations, so that Current_Output does not keep pointing at a local
  // file after the test.
  Current_Output = saved;
  EXPECT_FALSE(raised.raised) << raised.name;
  EXPECT_EQ(output.Written(), Blanks(8) + "120" + Blanks(9) + "-7");
  EXPECT_EQ(output.file()->Col, 23);
}

}  // namespace
}  // namespace console
