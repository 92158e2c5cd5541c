// The page, line and column counters at the top of their range: every operation that counts goes
// past 2147483647 with defined arithmetic (the sanitizer build would stop at an overflow), counts
// on modulo 2^32 from there, and reads and writes exactly the bytes it does far from the limit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/integer_types.h"
#include "console/integer_io.h"
#include "console/standard_files.h"
#include "console/text_io.h"
#include "console_streams.h"
#include "support/bytes/escaped.h"
#include "support/harness/raised.h"

namespace {

using console::Text_File;
using console_test::Console_Streams;
using console_test::Counters;
using test_support::Escaped;
using test_support::Raised;
using test_support::Run_Capturing;

constexpr Natural Last = Integer_Last;
const std::string Wrapped = std::to_string(Integer_First);  // Last + 1, modulo 2^32

struct Start {
  Natural page;
  Natural line;
  Natural col;
};

struct Input_Case {
  const char* what;
  std::string contents;  // of a regular input file
  Start start;
  std::function<std::string(Text_File&)> operation;  // what it read
  std::string want_read;
  std::string want_counters;  // page:line:col
};

std::string Read_Char(Text_File& file) { return std::string(1, console::Get(&file)); }
std::string Skip_A_Line(Text_File& file) {
  console::Skip_Line(&file, 1);
  return "";
}
std::string Read_Integer(Text_File& file) { return std::to_string(console::Get(&file, 0)); }

class Counter_Limit_Test : public Console_Streams {};

TEST_F(Counter_Limit_Test, InputOperationsCountPastTheLastNatural) {
  const Input_Case cases[] = {
      {"Get of a character at the last column", "ab", {1, 1, Last}, Read_Char, "a", "1:1:" + Wrapped},
      {"Get over a line terminator at the last line", "\nb", {1, Last, 7}, Read_Char, "b", "1:" + Wrapped + ":2"},
      {"Get over a page terminator at the last page", "\fb", {Last, 4, 7}, Read_Char, "b", Wrapped + ":1:8"},
      {"Skip_Line at the last line", "xyz\nb", {1, Last, Last}, Skip_A_Line, "", "1:" + Wrapped + ":1"},
      {"Skip_Line into a new page at the last page", "xyz\n\fb", {Last, Last, 3}, Skip_A_Line, "",
       Wrapped + ":1:1"},
      // The blank before the digit takes the column past the limit; the digit pushed back and
      // read again counts once.
      {"Get of an integer across the last column", " \t42 ", {1, 1, Last - 1}, Read_Integer, "42",
       "1:1:" + std::to_string(Integer_First + 2)},
      {"Get of an integer over a line end at the last line", "\n-7\n", {1, Last, 9}, Read_Integer, "-7",
       "1:" + Wrapped + ":3"},
  };
  for (const Input_Case& c : cases) {
    Text_File file = Regular_Input(c.contents);
    file.Page = c.start.page;
    file.Line = c.start.line;
    file.Col = c.start.col;
    std::string read;
    const Raised raised = Run_Capturing([&] { read = c.operation(file); });
    EXPECT_FALSE(raised.raised) << c.what << ": " << raised.name << " " << raised.message;
    EXPECT_EQ(read, c.want_read) << c.what << ": read " << Escaped(read);
    EXPECT_EQ(Counters(file), c.want_counters) << c.what;
  }
}

struct Output_Case {
  const char* what;
  Start start;
  std::function<void(Text_File&)> operation;
  std::string want_written;
  std::string want_counters;
};

TEST_F(Counter_Limit_Test, OutputOperationsCountPastTheLastNaturalAndWriteTheSameBytes) {
  const Output_Case cases[] = {
      {"Put of a character at the last column", {1, 1, Last}, [](Text_File& f) { console::Put(&f, 'x'); }, "x",
       "1:1:" + Wrapped},
      {"Put of a text across the last column", {1, 1, Last - 1}, [](Text_File& f) { console::Put(&f, "N!="); },
       "N!=", "1:1:" + std::to_string(Integer_First + 1)},
      {"Put_Line at the last line", {1, Last, Last}, [](Text_File& f) { console::Put_Line(&f, "Enter N"); },
       "Enter N\n", "1:" + Wrapped + ":1"},
      {"New_Line at the last line", {1, Last, 5}, [](Text_File& f) { console::New_Line(&f, 2); }, "\n\n",
       "1:" + std::to_string(Integer_First + 1) + ":1"},
      {"Put of an integer field across the last column", {1, 1, Last - 3},
       [](Text_File& f) { console::Put(&f, 120, 11, 10); }, "        120", "1:1:" + std::to_string(Integer_First + 7)},
      // A column counted past the limit is still a line left open: the shutdown rule ends it.
      {"Terminate_Line after the column went past the limit", {1, 1, Last},
       [](Text_File& f) {
         console::Put(&f, 'x');
         console::Terminate_Line(&f);
       },
       "x\n", "1:2:1"},
  };
  for (const Output_Case& c : cases) {
    Text_File file = Regular_Output();
    file.Page = c.start.page;
    file.Line = c.start.line;
    file.Col = c.start.col;
    const Raised raised = Run_Capturing([&] { c.operation(file); });
    EXPECT_FALSE(raised.raised) << c.what << ": " << raised.name << " " << raised.message;
    EXPECT_EQ(Written(file), c.want_written) << c.what << ": wrote " << Escaped(Written(file));
    EXPECT_EQ(Counters(file), c.want_counters) << c.what;
  }
}

}  // namespace
