// The input loops over runs far longer than the stream's buffer: the skip of blanks before a
// literal and Skip_Line, from a regular file and from a stream that is not one, and with a read
// that fails or is interrupted in the middle of a run. The counters must come out as if every
// character had been read by itself.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "console/character_io.h"
#include "console/get_outcome.h"
#include "console/integer_io.h"
#include "console/standard_files.h"
#include "console/text_io.h"
#include "console_streams.h"
#include "errors/identity/standard_identities.h"
#include "support/harness/raised.h"

namespace console {
namespace {

using console_test::Counters;
using test_support::Raised;
using test_support::Run_Capturing;

// Longer than any stream buffer, so that a run crosses many refills.
constexpr std::size_t Long = 100'000;

std::string Repeated(std::size_t count, char c) { return std::string(count, c); }

// What one read call of a scripted stream does: hand over bytes, or fail with an errno.
struct Read_Step {
  std::string bytes;
  int error = 0;
};

// An input stream that is not a regular file, whose read calls follow a script, one step a call
// (a step's bytes may take several calls); after the script it is at end of input.
class Scripted_Input {
 public:
  explicit Scripted_Input(std::vector<Read_Step> steps) : steps_(std::move(steps)) {
    cookie_io_functions_t functions{};
    functions.read = [](void* cookie, char* bytes, std::size_t size) -> ssize_t {
      return static_cast<Scripted_Input*>(cookie)->Read(bytes, size);
    };
    stream_ = fopencookie(this, "r", functions);
    record_ = Make_Text_File(stream_, "scripted", File_Mode::In_File);
  }
  ~Scripted_Input() { std::fclose(stream_); }
  Scripted_Input(const Scripted_Input&) = delete;
  Scripted_Input& operator=(const Scripted_Input&) = delete;

  Text_File* file() { return &record_; }

 private:
  ssize_t Read(char* bytes, std::size_t size) {
    if (step_ == steps_.size()) return 0;
    Read_Step& step = steps_[step_];
    if (step.error != 0) {
      step_ += 1;
      errno = step.error;
      return -1;
    }
    const std::size_t count = step.bytes.copy(bytes, size, taken_);
    taken_ += count;
    if (taken_ == step.bytes.size()) {
      step_ += 1;
      taken_ = 0;
    }
    return static_cast<ssize_t>(count);
  }

  std::vector<Read_Step> steps_;
  std::size_t step_ = 0;
  std::size_t taken_ = 0;
  std::FILE* stream_ = nullptr;
  Text_File record_{};
};

// The next character left in a file, or "EOF".
std::string Next_Of(Text_File* file) {
  const int c = Getc(file);
  return c == EOF_Code ? "EOF" : std::string(1, static_cast<char>(c));
}

class Long_Input_Test : public console_test::Console_Streams {};

struct Long_Run_Case {
  const char* name;
  bool regular;  // a regular file, or a stream that is not one
  std::string input;
  Outcome want;
  std::string want_counters;  // page:line:col
  std::string want_next;
};

TEST_F(Long_Input_Test, TheSkipOfBlanksCountsEveryCharacterOfLongRunsAcrossLinesAndPages) {
  const std::string blanks_lines_pages = Repeated(Long, ' ') + "\n" + Repeated(Long, '\t') + "\f" + Repeated(Long, ' ') + "\n\n42\n";
  const Long_Run_Case cases[] = {
      {"blanks", true, Repeated(Long, ' ') + "42\n", Value(42), "1:1:100003", "\n"},
      {"blanks", false, Repeated(Long, ' ') + "42\n", Value(42), "1:1:100003", "\n"},
      {"empty lines", false, Repeated(Long, '\n') + "7\n", Value(7), "1:100001:2", "\n"},
      // An FF ends a page only on a regular file; elsewhere it is the non-blank that ends the skip.
      {"blanks, lines and a page", true, blanks_lines_pages, Value(42), "2:3:3", "\n"},
      {"blanks, lines and a page", false, blanks_lines_pages, Bad_Literal, "1:2:100001", "\f"},
      {"page terminators", true, Repeated(Long, '\f') + "7\n", Value(7), "100001:1:2", "\n"},
      {"blanks to the end", true, Repeated(Long, ' ') + "\n" + Repeated(Long, '\t'), End_Of_Input, "1:2:100001", "EOF"},
      {"blanks to the end", false, Repeated(Long, ' ') + "\n" + Repeated(Long, '\t'), End_Of_Input, "1:2:100001", "EOF"},
  };
  for (const Long_Run_Case& c : cases) {
    Text_File regular = Regular_Input(c.input);
    Scripted_Input scripted({{c.input}});
    Text_File* const file = c.regular ? &regular : scripted.file();
    const std::string described = std::string(c.name) + (c.regular ? ", regular file" : ", not a regular file");
    EXPECT_EQ(Read(file, 0), c.want) << described;
    EXPECT_EQ(Counters(*file), c.want_counters) << described;
    EXPECT_EQ(Next_Of(file), c.want_next) << described;
  }
}

TEST_F(Long_Input_Test, SkipLineDiscardsALongLineWhateverItHoldsAndLooksPastItOnARegularFileOnly) {
  const std::string line = Repeated(Long, 'x') + "\f\r \t" + Repeated(Long, '\f') + "\n\fY";
  const Long_Run_Case cases[] = {
      {"a long line, then FF", true, line, Value(0), "2:1:1", "Y"},
      {"a long line, then FF", false, line, Value(0), "1:2:1", "\f"},
      {"a long line, then the end", true, Repeated(Long, 'x'), Value(0), "2:1:1", "EOF"},
      {"a long line, then the end", false, Repeated(Long, 'x'), Value(0), "1:2:1", "EOF"},
  };
  for (const Long_Run_Case& c : cases) {
    Text_File regular = Regular_Input(c.input);
    Scripted_Input scripted({{c.input}});
    Text_File* const file = c.regular ? &regular : scripted.file();
    const std::string described = std::string(c.name) + (c.regular ? ", regular file" : ", not a regular file");
    file->Col = 5;
    const Raised raised = Run_Capturing([&] { Skip_Line(file); });
    EXPECT_FALSE(raised.raised) << described << ": " << raised.message;
    EXPECT_EQ(Counters(*file), c.want_counters) << described;
    EXPECT_EQ(Next_Of(file), c.want_next) << described;
  }
}

// Each operation reads its input from a stream whose read calls follow the script, from 1:1:1.
struct Scripted_Case {
  const char* name;
  std::vector<Read_Step> script;
  bool skip_line;  // Skip_Line, or the integer Get
  Outcome want;    // for Skip_Line: Value(0) when nothing is raised
  std::string want_counters;
  std::string want_next;
};

Outcome Skipped_Line(Text_File* file) {
  const Raised raised = Run_Capturing([&] { Skip_Line(file); });
  if (raised.raised) return {0, raised.name, raised.message};
  return Value(0);
}

TEST_F(Long_Input_Test, AReadThatFailsInTheMiddleOfARunRaisesAndOneThatIsInterruptedGoesOn) {
  const Outcome skip_failed = Raises(errors::DEVICE_ERROR, "a-textio:712");
  const Outcome load_failed = Raises(errors::DEVICE_ERROR, "a-tigeau:103");
  const Scripted_Case cases[] = {
      {"blanks, then a failed read", {{Repeated(Long, ' ')}, {"", EIO}, {"5\n"}}, false, skip_failed, "1:1:100001", "5"},
      {"blanks, then an interruption", {{Repeated(Long, ' ')}, {"", EINTR}, {"5\n"}}, false, Value(5), "1:1:100002", "\n"},
      {"empty lines, then two interruptions", {{Repeated(Long, '\n')}, {"", EINTR}, {"", EINTR}, {" 5\n"}}, false, Value(5),
       "1:100001:3", "\n"},
      {"digits, then a failed read", {{" 12"}, {"", EIO}, {"34\n"}}, false, load_failed, "1:1:4", "3"},
      {"digits, then an interruption", {{" 12"}, {"", EINTR}, {"34\n"}}, false, Value(1234), "1:1:6", "\n"},
      {"a long line, then a failed read", {{Repeated(Long, 'x')}, {"", EIO}, {"x\nY"}}, true, skip_failed, "1:1:1", "x"},
      {"a long line, then an interruption", {{Repeated(Long, 'x')}, {"", EINTR}, {"x\nY"}}, true, Value(0), "1:2:1", "Y"},
      {"a failed read at the line's start", {{"", EIO}, {"x\nY"}}, true, skip_failed, "1:1:1", "x"},
      {"an interruption at the line's start", {{"", EINTR}, {"x\nY"}}, true, Value(0), "1:2:1", "Y"},
  };
  for (const Scripted_Case& c : cases) {
    Scripted_Input input(c.script);
    Text_File* const file = input.file();
    const Outcome got = c.skip_line ? Skipped_Line(file) : Read(file, 0);
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(Counters(*file), c.want_counters) << c.name;
    // After a failure the stream's error indicator stays set; the next read goes on past it.
    std::clearerr(file->stream);
    EXPECT_EQ(Next_Of(file), c.want_next) << c.name;
  }
}

}  // namespace
}  // namespace console
