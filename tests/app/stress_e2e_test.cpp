// Whole-process stress: quimbel run on many random inputs (random bytes, random lines, text that
// looks like literals, huge lines, NUL and bytes above 127, no final line terminator). Without a
// second implementation the exact output is not known, but every run must keep the program's
// promises: it ends by exit with status 0 or 1 within its deadline, never by a signal; standard
// output starts with the prompt; standard error is empty exactly when the status is 0, and
// otherwise holds exactly one report. Against the Windows program under wine (see
// Program_From_Environment) its lines end in CR LF.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

#include "support/dialogue/expected_dialogue.h"
#include "support/harness/run_program.h"

namespace {

using test_support::Escaped;
using test_support::Program_Under_Test;
using test_support::Run_Options;
using test_support::Run_Program;
using test_support::Run_Result;

const Program_Under_Test Program = test_support::Program_From_Environment(QUIMBEL_BINARY_PATH);
constexpr int Runs_Per_Shape = 60;

// How the program ends a line: LF, or CR LF on Windows.
const std::string Line_End = Program.Platform_Text("\n");

// A report: a line end, "raised ", an upper-case dotted name, optionally " : " and a one-line
// message, a line end.
bool Is_One_Report(std::string_view text) {
  const std::string head = Line_End + "raised ";
  if (!text.starts_with(head) || !text.ends_with(Line_End)) return false;
  const std::string_view line = text.substr(head.size(), text.size() - head.size() - Line_End.size());
  if (line.find_first_of("\r\n") != std::string_view::npos) return false;
  const std::string_view name = line.substr(0, line.find(' '));
  if (name.empty()) return false;
  for (const char c : name) {
    if (!(c == '_' || c == '.' || (c >= 'A' && c <= 'Z'))) return false;
  }
  const std::string_view rest = line.substr(name.size());
  return rest.empty() || (rest.starts_with(" : ") && rest.size() > 3);
}

class Random_Input {
 public:
  explicit Random_Input(unsigned seed) : engine_(seed) {}

  std::string Bytes() {
    std::string text(Size(200), '\0');
    for (char& c : text) c = static_cast<char>(Pick(0, 255));
    return text;
  }

  std::string Lines() {
    std::string text;
    for (int line = Pick(0, 4); line > 0; --line) text += Word(" \t\r\f\x01\xff") + "\n";
    if (Pick(0, 1) == 1) text += Word("");
    return text;
  }

  // Text built from the characters a literal may hold, so that the reader's rules are exercised.
  std::string Literal_Like() {
    static constexpr std::string_view Alphabet = "0123456789_#:+-eEaAfF \t\n";
    std::string text(Size(40), ' ');
    for (char& c : text) c = Alphabet[static_cast<std::size_t>(Pick(0, static_cast<int>(Alphabet.size()) - 1))];
    return text;
  }

  std::string Huge_Line() {
    std::string text = std::to_string(Pick(0, 20)) + std::string(static_cast<std::size_t>(Pick(100'000, 400'000)), 'x');
    if (Pick(0, 1) == 1) text += "\n" + std::string(static_cast<std::size_t>(Pick(0, 200'000)), '\xe9');
    return text;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  std::size_t Size(int most) { return static_cast<std::size_t>(Pick(0, most)); }

  std::string Word(std::string_view extra) {
    std::string word;
    for (int i = Pick(0, 12); i > 0; --i) {
      const int kind = Pick(0, 3);
      if (kind == 0 && !extra.empty()) word += extra[static_cast<std::size_t>(Pick(0, static_cast<int>(extra.size()) - 1))];
      else if (kind == 1) word += static_cast<char>('0' + Pick(0, 9));
      else if (kind == 2) word += static_cast<char>(Pick(0, 255));
      else word += static_cast<char>('a' + Pick(0, 25));
    }
    return word;
  }

  std::mt19937 engine_;
};

void Expect_Promises_Kept(const std::string& input) {
  Run_Options options;
  options.input = input;
  const Run_Result result = Run_Program(Program, options);
  const std::string what = "input " + Escaped(input, 120) + ": " + result.Ending();
  ASSERT_TRUE(result.harness_error.empty()) << result.harness_error;
  ASSERT_TRUE(result.exited && !result.timed_out) << what;
  ASSERT_TRUE(result.exit_status == 0 || result.exit_status == 1) << what;
  EXPECT_TRUE(std::string_view(result.stdout_bytes).starts_with(Program.Platform_Text(test_support::dialogue::Prompt))) << what;
  if (result.exit_status == 0) {
    EXPECT_EQ(result.stderr_bytes, "") << what;
  } else {
    EXPECT_TRUE(Is_One_Report(result.stderr_bytes)) << what << "\nstderr: " << Escaped(result.stderr_bytes);
  }
}

struct Shape {
  const char* name;
  std::string (Random_Input::*make)();
};

class Stress : public ::testing::TestWithParam<Shape> {};

TEST_P(Stress, EveryRunEndsByExitWithOneReportOrNone) {
  Random_Input random(20261218);
  for (int run = 0; run < Runs_Per_Shape; ++run) {
    Expect_Promises_Kept((random.*GetParam().make)());
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Random, Stress,
                         ::testing::Values(Shape{"bytes", &Random_Input::Bytes}, Shape{"lines", &Random_Input::Lines},
                                           Shape{"literal_like", &Random_Input::Literal_Like},
                                           Shape{"huge_line", &Random_Input::Huge_Line}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
