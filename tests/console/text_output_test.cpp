// Put, Put_Line and New_Line: the bytes they write, the counters they keep, the blocks they hand
// to the stream and the errors they raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/character_io.h"
#include "console/standard_files.h"
#include "console/text_io.h"
#include "console_streams.h"
#include "errors/identity/standard_identities.h"
#include "support/harness/raised.h"

namespace {

using console::New_Line;
using console::Put;
using console::Put_Line;
using console::Text_File;
using console_test::Console_Streams;
using console_test::Counters;
using test_support::Raised;
using test_support::Run_Capturing;

// Runs short sequences of output calls against a fresh Text_File and checks what comes out of
// them. Captureless lambdas held in tables get the file as their argument, so one loop can set the
// line and page bounds, run the steps and compare. Separate tests look at the bytes with the
// page:line:col counters, at how the bytes are divided into writes, at the error and message for a
// refused write or a bad count, and at the forms that take no file. A bound of 0 means unbounded,
// and col is the column the next character will take.
struct Output_Case {
  const char* does;
  Natural line_length;
  Natural page_length;
  void (*steps)(Text_File*);
  std::string want_bytes;
  std::string want_counters;  // page:line:col
};

using Output_Test = Console_Streams;

// A text of `length` copies of `fill`, made once and kept: the steps below may be left by a raise,
// so they build nothing that would need destroying.
template <std::size_t length, char fill>
const std::string& Long_Text() {
  // The parentheses matter: braces would select the initializer-list constructor and try to make a
  // character of `length`. Each pair of template arguments has a string of its own, complete
  // before the call under test receives it.
  static const std::string text(length, fill);
  return text;
}

// The column only counts what was put, so an LF given as a character moves it on by one and leaves
// the line alone. With a bound of 3, "abcdefg" gives an LF before 'd' and another before 'g',
// ending at 1:3:2.
TEST_F(Output_Test, WritesTheBytesAndKeepsTheCounters) {
  // A line that is exactly full stays open: "abc" with a bound of 3 stops at column 4 with no LF,
  // which is why Put_Line of the same text writes one LF and not two. On pages of two lines,
  // New_Line(5) passes two page ends and stops on the second line of page 3.
  const Output_Case cases[] = {
      // Unbounded lines and pages.
      {"Put of a text", 0, 0, [](Text_File* f) { Put(f, "N!="); }, "N!=", "1:1:4"},
      {"Put of an empty text", 0, 0, [](Text_File* f) { Put(f, ""); }, "", "1:1:1"},
      {"Put of a text with a LF, not scanned", 0, 0, [](Text_File* f) { Put(f, "a\nb"); }, "a\nb", "1:1:4"},
      {"Put of a character", 0, 0, [](Text_File* f) { Put(f, 'x'); }, "x", "1:1:2"},
      {"Put of LF and FF as characters", 0, 0, [](Text_File* f) { Put(f, '\n'); Put(f, '\f'); }, "\n\f", "1:1:3"},
      {"Put_Line", 0, 0, [](Text_File* f) { Put_Line(f, "Enter N"); }, "Enter N\n", "1:2:1"},
      {"Put_Line of an empty text", 0, 0, [](Text_File* f) { Put_Line(f, ""); }, "\n", "1:2:1"},
      {"Put then New_Line", 0, 0, [](Text_File* f) { Put(f, "N!="); New_Line(f); }, "N!=\n", "1:2:1"},
      {"New_Line(3)", 0, 0, [](Text_File* f) { New_Line(f, 3); }, "\n\n\n", "1:4:1"},
      {"a long Put_Line", 0, 0, [](Text_File* f) { Put_Line(f, Long_Text<1000, 'x'>()); },
       std::string(1000, 'x') + "\n", "1:2:1"},
      // Bounded lines: Put wraps before the character that would pass the bound.
      {"Put of a text longer than the line", 3, 0, [](Text_File* f) { Put(f, "abcdefg"); }, "abc\ndef\ng", "1:3:2"},
      {"Put that fills the line exactly", 3, 0, [](Text_File* f) { Put(f, "abc"); }, "abc", "1:1:4"},
      {"Put of a character after a full line", 3, 0, [](Text_File* f) { Put(f, "abc"); Put(f, 'd'); }, "abc\nd", "1:2:2"},
      {"Put_Line longer than the line", 3, 0, [](Text_File* f) { Put_Line(f, "abcdef"); }, "abc\ndef\n", "1:3:1"},
      {"Put_Line that fills the line exactly", 3, 0, [](Text_File* f) { Put_Line(f, "abc"); }, "abc\n", "1:2:1"},
      {"Put_Line of an empty text", 3, 0, [](Text_File* f) { Put_Line(f, ""); }, "\n", "1:2:1"},
      // Bounded pages: FF after the LF of the page's last line.
      {"New_Line to the end of the page", 0, 2, [](Text_File* f) { New_Line(f, 2); }, "\n\n\f", "2:1:1"},
      {"New_Line over several pages", 0, 2, [](Text_File* f) { New_Line(f, 5); }, "\n\n\f\n\n\f\n", "3:2:1"},
      {"Put_Line to the end of the page", 0, 2, [](Text_File* f) { Put_Line(f, "a"); Put_Line(f, "b"); },
       "a\nb\n\f", "2:1:1"},
      {"Put_Line on the next page", 0, 2,
       [](Text_File* f) { Put_Line(f, "a"); Put_Line(f, "b"); Put_Line(f, "c"); }, "a\nb\n\fc\n", "2:2:1"},
      {"Put_Line on pages of one line", 0, 1, [](Text_File* f) { Put_Line(f, "a"); Put_Line(f, ""); }, "a\n\f\n\f", "3:1:1"},
      {"a long Put_Line at the end of the page", 0, 1, [](Text_File* f) { Put_Line(f, Long_Text<300, 'x'>()); },
       std::string(300, 'x') + "\n\f", "2:1:1"},
      {"Put wrapping onto a new page", 2, 2, [](Text_File* f) { Put(f, "abcde"); }, "ab\ncd\n\fe", "2:1:2"},
      {"Put_Line wrapping onto a new page", 2, 2, [](Text_File* f) { Put_Line(f, "abcd"); }, "ab\ncd\n\f", "2:1:1"},
  };
  for (const Output_Case& c : cases) {
    // A new file for each case, so the counters start at 1:1:1 and no bytes of an earlier case are
    // read back.
    Text_File file = Regular_Output();
    file.Line_Length = c.line_length;
    file.Page_Length = c.page_length;
    // An unexpected raise is caught and reported under the case's name, and the remaining cases
    // still run.
    const Raised raised = Run_Capturing([&] { c.steps(&file); });
    EXPECT_FALSE(raised.raised) << c.does << ": " << raised.name << " " << raised.message;
    EXPECT_EQ(Written(file), c.want_bytes) << c.does;
    EXPECT_EQ(Counters(file), c.want_counters) << c.does;
  }
}

TEST_F(Output_Test, HandsEachTextAndEachLineToTheStreamInOneBlock) {
  // One entry in want_writes stands for one write, in order; an empty list means that the stream
  // must not be called at all.
  struct Case {
    const char* does;
    Natural page_length;
    void (*steps)(Text_File*);
    std::vector<std::string> want_writes;
  };
  // The terminators belong to the block of their line: 255 characters that end a page go out with
  // LF and FF as one write of 257 bytes. New_Line on its own does no such gathering.
  const Case cases[] = {
      {"Put of a text", 0, [](Text_File* f) { Put(f, Long_Text<1000, 'x'>()); }, {std::string(1000, 'x')}},
      {"Put of an empty text", 0, [](Text_File* f) { Put(f, ""); }, {}},
      {"Put_Line", 0, [](Text_File* f) { Put_Line(f, "Enter N"); }, {"Enter N\n"}},
      {"Put_Line of an empty text", 0, [](Text_File* f) { Put_Line(f, ""); }, {"\n"}},
      {"a Put_Line longer than any small block", 0, [](Text_File* f) { Put_Line(f, Long_Text<5000, 'y'>()); },
       {std::string(5000, 'y') + "\n"}},
      {"a Put_Line that ends the page", 1, [](Text_File* f) { Put_Line(f, Long_Text<255, 'z'>()); },
       {std::string(255, 'z') + "\n\f"}},
      {"New_Line, a character at a time", 0, [](Text_File* f) { New_Line(f, 2); }, {"\n", "\n"}},
  };
  for (const Case& c : cases) {
    Text_File file = Recording_Output();
    file.Page_Length = c.page_length;
    // The record of writes may already hold those of earlier cases, so only entries from this
    // index on belong to the steps below.
    const std::size_t before = Writes().size();
    c.steps(&file);
    std::vector<std::size_t> sizes;
    std::string bytes;
    for (std::size_t i = before; i < Writes().size(); ++i) {
      sizes.push_back(Writes()[i].size());
      bytes += Writes()[i];
    }
    // Sizes and joined bytes together fix every write. Bytes alone would not do: {"\n", "\n"} and
    // {"\n\n"} join to the same text, but their sizes are 1, 1 and 2.
    std::vector<std::size_t> want_sizes;
    std::string want_bytes;
    for (const std::string& write : c.want_writes) {
      want_sizes.push_back(write.size());
      want_bytes += write;
    }
    EXPECT_EQ(sizes, want_sizes) << c.does << ": the sizes of the writes";
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, which run to 5001
    // bytes.
    EXPECT_TRUE(bytes == want_bytes) << c.does << ": the bytes written";
  }
}

TEST_F(Output_Test, RaisesDeviceErrorWhenTheStreamRefusesTheWrite) {
  struct Case {
    const char* does;
    Natural line_length;
    void (*steps)(Text_File*);
    const char* want_message;  // null: nothing is raised
  };
  // The message tells which route the bytes took. A text on unbounded lines fails in the block
  // write, while a bound on the line makes Put and Put_Line fail with the message of a single
  // character's Put. New_Line fails with the same message as a bare Putc.
  const Case cases[] = {
      {"Put of a text", 0, [](Text_File* f) { Put(f, "N!="); }, "s-fileio:1037"},
      {"Put_Line", 0, [](Text_File* f) { Put_Line(f, "Enter N"); }, "s-fileio:1037"},
      {"Put_Line of an empty text", 0, [](Text_File* f) { Put_Line(f, ""); }, "s-fileio:1037"},
      {"a long Put_Line", 0, [](Text_File* f) { Put_Line(f, Long_Text<1000, 'x'>()); }, "s-fileio:1037"},
      {"New_Line", 0, [](Text_File* f) { New_Line(f); }, "a-textio:1110"},
      {"Put of a character", 0, [](Text_File* f) { Put(f, 'x'); }, "a-textio:983"},
      {"Put of a text on bounded lines", 5, [](Text_File* f) { Put(f, "abc"); }, "a-textio:983"},
      {"Put_Line on bounded lines", 5, [](Text_File* f) { Put_Line(f, "abc"); }, "a-textio:983"},
      {"Put of an empty text", 0, [](Text_File* f) { Put(f, ""); }, nullptr},
      {"Write_Buf of nothing", 0, [](Text_File* f) { console::Write_Buf(f, "", 0); }, nullptr},
      {"Putc", 0, [](Text_File* f) { console::Putc('x', f); }, "a-textio:1110"},
  };
  for (const Case& c : cases) {
    Text_File file = Full_Output();
    file.Line_Length = c.line_length;
    const Raised raised = Run_Capturing([&] { c.steps(&file); });
    // With no bytes to write the full stream is never asked, so no error can arise; the checks
    // below need a message to compare with.
    if (c.want_message == nullptr) {
      EXPECT_FALSE(raised.raised) << c.does << ": " << raised.message;
      continue;
    }
    EXPECT_EQ(raised.identity, &errors::DEVICE_ERROR) << c.does;
    EXPECT_EQ(raised.message, c.want_message) << c.does;
  }
}

TEST_F(Output_Test, ACountBelowOneIsAConstraintErrorBeforeAnyCheckOfTheFile) {
  struct Case {
    Integer count;
    Text_File* file;
  };
  Text_File output = Regular_Output();
  // The null file proves the order of the checks: a count of 0 must be refused before the file is
  // looked at.
  const Case cases[] = {{0, &output}, {-1, &output}, {Integer_First, &output}, {0, nullptr}};
  for (const Case& c : cases) {
    const Raised raised = Run_Capturing([&] { New_Line(c.file, c.count); });
    EXPECT_EQ(raised.identity, &errors::CONSTRAINT_ERROR) << c.count;
    EXPECT_EQ(raised.message, "a-textio:835 explicit raise") << c.count;
  }
  // One file serves all the cases, so a single look at the end shows that no refused count wrote
  // anything.
  EXPECT_EQ(Written(output), "");
}

TEST_F(Output_Test, TheFormsWithoutAFileWriteToTheCurrentOutput) {
  Text_File output = Regular_Output();
  Text_File* const saved = console::Current_Output;
  // The global now points to a local of this test, so it has to be put back before the function
  // returns.
  console::Current_Output = &output;
  Put_Line("Enter N");
  Put("N!=");
  Put('1');
  New_Line();
  console::Current_Output = saved;
  EXPECT_EQ(Written(output), "Enter N\nN!=1\n");
  // Put_Line leads to 1:2:1, the two Puts move the column to 5, and New_Line closes the second
  // line.
  EXPECT_EQ(Counters(output), "1:3:1");
}

}  // namespace
