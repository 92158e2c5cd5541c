// Skip_Line and the character Get over regular files and pipes: what they consume, the counters
// they keep, and the errors they raise.
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "console/character_io.h"
#include "console/standard_files.h"
#include "console/text_io.h"
#include "console_streams.h"
#include "errors/identity/standard_identities.h"
#include "support/bytes/escaped.h"
#include "support/harness/raised.h"

namespace {

using console::EOF_Code;
using console::Getc;
using console::Text_File;
using console_test::Console_Streams;
using console_test::Counters;
using test_support::Escaped;
using test_support::Raised;
using test_support::Run_Capturing;

enum class Source { Regular, Pipe, Pipe_Held_Open };

const char* Name_Of(Source source) {
  switch (source) {
    case Source::Regular: return "regular file";
    case Source::Pipe: return "pipe";
    case Source::Pipe_Held_Open: return "pipe held open";
  }
  return "?";
}

class Input_Test : public Console_Streams {
 protected:
  Text_File Input(Source source, const std::string& contents) {
    switch (source) {
      case Source::Regular: return Regular_Input(contents);
      case Source::Pipe: return Pipe_Input(contents);
      case Source::Pipe_Held_Open: return Pipe_Input(contents, true);
    }
    return Regular_Input(contents);
  }
};

// The next character still in the file after an operation; "EOF" at end of input.
std::string Next_Of(Text_File& file) {
  static Text_File* reading;
  static int next;
  reading = &file;
  const Raised raised = Run_Capturing([] { next = Getc(reading); });
  if (raised.raised) return raised.message;
  return next == EOF_Code ? "EOF" : std::string(1, static_cast<char>(next));
}

struct Skip_Case {
  Source source;
  std::string contents;
  Integer count;
  const char* want_message;   // the END_ERROR message, or null
  std::string want_counters;  // page:line:col, from 1:1:5
  std::string want_next;
};

std::string Describe(const Skip_Case& c) {
  return std::string(Name_Of(c.source)) + " " + Escaped(c.contents) + ", count " + std::to_string(c.count);
}

TEST_F(Input_Test, SkipLineDiscardsThroughTheLineTerminator) {
  const Skip_Case cases[] = {
      {Source::Pipe, "5 abc\nX", 1, nullptr, "1:2:1", "X"},
      {Source::Regular, "5 abc\nX", 1, nullptr, "1:2:1", "X"},
      {Source::Pipe, "\nX", 1, nullptr, "1:2:1", "X"},
      // Blanks, CR and FF inside the line are ordinary characters.
      {Source::Regular, " \r\f \r\nX", 1, nullptr, "1:2:1", "X"},
      {Source::Pipe, "\r\n\r\n", 1, nullptr, "1:2:1", "\r"},
      {Source::Pipe, "a\nb\nc", 2, nullptr, "1:3:1", "c"},
      // End of input after some characters ends the line; on a regular file it also ends the page.
      {Source::Pipe, "5 abc", 1, nullptr, "1:2:1", "EOF"},
      {Source::Regular, "5 abc", 1, nullptr, "2:1:1", "EOF"},
      {Source::Pipe, "a\n", 1, nullptr, "1:2:1", "EOF"},
      {Source::Regular, "a\n", 1, nullptr, "2:1:1", "EOF"},
      // On a regular file an FF just after the LF is a page terminator, consumed.
      {Source::Regular, "a\n\fb", 1, nullptr, "2:1:1", "b"},
      {Source::Regular, "a\n\n\fb", 2, nullptr, "2:1:1", "b"},
      {Source::Regular, "a\n\n\fb", 1, nullptr, "1:2:1", "\n"},
      // On a pipe nothing past the LF is read.
      {Source::Pipe, "a\n\fb", 1, nullptr, "1:2:1", "\f"},
      {Source::Pipe_Held_Open, "5\n", 1, nullptr, "1:2:1", "a-textio:712"},
      {Source::Pipe_Held_Open, "a\nb\n", 2, nullptr, "1:3:1", "a-textio:712"},
      // End of input at the first read of a line.
      {Source::Pipe, "", 1, "a-textio:1472", "1:1:5", "EOF"},
      {Source::Regular, "", 1, "a-textio:1472", "1:1:5", "EOF"},
      {Source::Pipe, "a\n", 2, "a-textio:1472", "1:2:1", "EOF"},
      {Source::Regular, "a\n", 2, "a-textio:1472", "2:1:1", "EOF"},
  };
  for (const Skip_Case& c : cases) {
    Text_File file = Input(c.source, c.contents);
    file.Col = 5;
    const Raised raised = Run_Capturing([&] { console::Skip_Line(&file, c.count); });
    if (c.want_message == nullptr) {
      EXPECT_FALSE(raised.raised) << Describe(c) << ": " << raised.name << " " << raised.message;
    } else {
      EXPECT_EQ(raised.identity, &errors::END_ERROR) << Describe(c);
      EXPECT_EQ(raised.message, c.want_message) << Describe(c);
    }
    EXPECT_EQ(Counters(file), c.want_counters) << Describe(c);
    EXPECT_EQ(Next_Of(file), c.want_next) << Describe(c);
  }
}

TEST_F(Input_Test, SkipLineOverAMillionCharacterLineHoldsNoneOfThem) {
  Text_File file = Generated_Input(1000000, 'x', "\nZ");
  console::Ungetc(Getc(&file), &file);  // the stream's own buffer is in place before the count
  const std::size_t heap_before = mallinfo2().uordblks;
  const Raised raised = Run_Capturing([&] { console::Skip_Line(&file); });
  const std::size_t heap_after = mallinfo2().uordblks;
  EXPECT_FALSE(raised.raised) << raised.message;
  EXPECT_EQ(Counters(file), "1:2:1");
  EXPECT_EQ(Next_Of(file), "Z");
  EXPECT_LE(heap_after, heap_before + 1024) << "the line was held in memory";
}

struct Get_Case {
  Source source;
  std::string contents;
  std::string want;           // the character returned, shown, or the END_ERROR message
  std::string want_counters;  // page:line:col, from 1:1:5
};

TEST_F(Input_Test, GetReturnsTheNextCharacterThatIsNotATerminator) {
  const Get_Case cases[] = {
      {Source::Pipe, "a", "a", "1:1:6"},
      {Source::Pipe, " a", " ", "1:1:6"},  // blanks are characters
      {Source::Pipe, "\ra", "\r", "1:1:6"},
      {Source::Pipe, "\n\nb", "b", "1:3:2"},
      {Source::Regular, "\n\nb", "b", "1:3:2"},
      // On a regular file FF is a page terminator and leaves Col alone.
      {Source::Regular, "\fb", "b", "2:1:6"},
      {Source::Regular, "\n\fb", "b", "2:1:2"},
      {Source::Regular, "\n\f\n\f\nb", "b", "3:2:2"},
      // On a pipe FF is an ordinary character.
      {Source::Pipe, "\fb", "\f", "1:1:6"},
      {Source::Pipe, "\n\fb", "\f", "1:2:2"},
      {Source::Pipe, "\xff", "\xff", "1:1:6"},
      // End of input before a character: the counters keep the terminators passed over.
      {Source::Pipe, "", "a-textio:396", "1:1:5"},
      {Source::Regular, "", "a-textio:396", "1:1:5"},
      {Source::Pipe, "\n\n", "a-textio:396", "1:3:1"},
      {Source::Regular, "\n\f", "a-textio:396", "2:1:1"},
  };
  for (const Get_Case& c : cases) {
    Text_File file = Input(c.source, c.contents);
    file.Col = 5;
    static char got;
    const Raised raised = Run_Capturing([&] { got = console::Get(&file); });
    const std::string shown = raised.raised ? raised.message : std::string(1, got);
    const std::string described = std::string(Name_Of(c.source)) + " " + Escaped(c.contents);
    EXPECT_EQ(shown, c.want) << described;
    if (raised.raised) {
      EXPECT_EQ(raised.identity, &errors::END_ERROR) << described;
    }
    EXPECT_EQ(Counters(file), c.want_counters) << described;
  }
}

TEST_F(Input_Test, AReadErrorRaisesDeviceError) {
  struct Case {
    const char* does;
    void (*read)(Text_File*);
  };
  const Case cases[] = {
      {"Getc", [](Text_File* f) { Getc(f); }},
      {"Get", [](Text_File* f) { console::Get(f); }},
      {"Skip_Line", [](Text_File* f) { console::Skip_Line(f); }},
  };
  for (const Case& c : cases) {
    Text_File file = Directory_Input();
    const Raised raised = Run_Capturing([&] { c.read(&file); });
    EXPECT_EQ(raised.identity, &errors::DEVICE_ERROR) << c.does;
    EXPECT_EQ(raised.message, "a-textio:712") << c.does;
  }
}

TEST_F(Input_Test, UngetcPushesOneCharacterBackAndIgnoresEndOfInput) {
  Text_File file = Pipe_Input("b");
  console::Ungetc('a', &file);
  EXPECT_EQ(Next_Of(file), "a");
  console::Ungetc(EOF_Code, &file);
  EXPECT_EQ(Next_Of(file), "b");
  console::Ungetc(EOF_Code, &file);
  EXPECT_EQ(Next_Of(file), "EOF");
}

TEST_F(Input_Test, ACountBelowOneIsAConstraintErrorBeforeAnyCheckOfTheFile) {
  Text_File input = Pipe_Input("a\n");
  struct Case {
    Integer count;
    Text_File* file;
  };
  const Case cases[] = {{0, &input}, {-3, &input}, {Integer_First, &input}, {0, nullptr}};
  for (const Case& c : cases) {
    const Raised raised = Run_Capturing([&] { console::Skip_Line(c.file, c.count); });
    EXPECT_EQ(raised.identity, &errors::CONSTRAINT_ERROR) << c.count;
    EXPECT_EQ(raised.message, "a-textio:1448 explicit raise") << c.count;
  }
  EXPECT_EQ(Next_Of(input), "a");
}

TEST_F(Input_Test, TheFormsWithoutAFileReadTheCurrentInput) {
  Text_File input = Pipe_Input("skipped\n\nx");
  Text_File* const saved = console::Current_Input;
  console::Current_Input = &input;
  console::Skip_Line();
  const char got = console::Get();
  console::Current_Input = saved;
  EXPECT_EQ(got, 'x');
  EXPECT_EQ(Counters(input), "1:3:2");
}

}  // namespace
