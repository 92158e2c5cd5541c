// End-to-end tests of quimbel: the real binary, run as a user runs it, with its standard input given
// through a pipe, a regular file, a pseudo-terminal or a hostile source, and with its standard output
// and standard error captured (or sent somewhere hostile). Each case states the exact bytes expected
// on standard output and standard error and the exit status; every run has a deadline, and a run
// that is still going at the deadline is killed and reported as hung.
//
// The same cases run against the Windows program under wine (see Program_From_Environment): the
// expected texts are written with LF and turned into the program's own line ends in one place,
// Expected(); the few cases that cannot hold there say why in Unsupported_On_Windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/dialogue/expected_dialogue.h"
#include "support/harness/run_program.h"

namespace {

using namespace std::string_literals;
namespace dialogue = test_support::dialogue;
using test_support::Byte_Difference;
using test_support::Console_Kind;
using test_support::Input_Source;
using test_support::Interactive_Run;
using test_support::Output_Sink;
using test_support::Program_Under_Test;
using test_support::Run_Options;
using test_support::Run_Program;
using test_support::Run_Result;

const Program_Under_Test Program = test_support::Program_From_Environment(QUIMBEL_BINARY_PATH);

// What the program writes for a text whose lines end in LF: CR LF ends them on Windows.
std::string Expected(std::string_view text) { return Program.Platform_Text(text); }

struct Unsupported_Case {
  std::string_view name;
  std::string_view reason;
};

// Cases that cannot hold for the Windows program under wine, and why.
constexpr std::string_view Wine_Console =
    "on a terminal wine runs a console of its own, which adds escape sequences to the output and "
    "echoes typed lines instead of passing them on";
constexpr Unsupported_Case Unsupported_On_Windows[] = {
    {"cr_before_number",
     "the runtime's text mode delivers CR LF as LF, so no CR reaches the reader "
     "(lone_cr_before_number checks a CR that does)"},
    {"Prompts_Before_Each_Wait_On_Pseudo_Terminal", Wine_Console},
    {"End_Of_File_Typed_At_Closing_Prompt", Wine_Console},
};

// Why the case cannot hold for the program under test; empty when it can.
std::string Why_It_Cannot_Hold(std::string_view name) {
  if (!Program.Is_Windows()) return {};
  const auto* found = std::find_if(std::begin(Unsupported_On_Windows), std::end(Unsupported_On_Windows),
                                   [name](const Unsupported_Case& c) { return c.name == name; });
  if (found == std::end(Unsupported_On_Windows)) return {};
  return Program.Description() + ": " + std::string(found->reason);
}

// What standard output holds.
const std::string Prompt(dialogue::Prompt);
// The result's field: 11 characters, the value right-aligned with blanks before it.
constexpr std::string_view Field_1 = "          1";
constexpr std::string_view Field_24 = "         24";
using dialogue::Field_120;
constexpr std::string_view Field_479001600 = "  479001600";
static_assert(Field_1.size() == 11 && Field_24.size() == 11 && Field_120.size() == 11 && Field_479001600.size() == 11);

using dialogue::Normal;
const std::string Computation_Error = dialogue::Computation_Error();
const std::string Label_Line_Ended = dialogue::Label_Line_Ended();

// What standard error holds: the report of an error that nothing handled.
using dialogue::Report;
const std::string Data_Error = "STD.IO_EXCEPTIONS.DATA_ERROR";
const std::string End_Error = "STD.IO_EXCEPTIONS.END_ERROR";
const std::string Device_Error = "STD.IO_EXCEPTIONS.DEVICE_ERROR";
const std::string Not_A_Literal = Report(Data_Error, "a-tiinio:91 instantiated at a-inteio:20");
const std::string Characters_Left_Over = Report(Data_Error, "a-tigeau:61");
const std::string Literal_Too_Long = Report(Data_Error, "a-tigeau:438");
const std::string End_Before_Number = Report(End_Error, "a-textio:396");
const std::string End_Where_Line_Skipped = Report(End_Error, "a-textio:1472");
const std::string Write_Failed = Report(Device_Error, "s-fileio:1037");
const std::string Read_Failed = Report(Device_Error, "a-textio:712");
const std::string Negative_N = Report("CONSTRAINT_ERROR", "quimbel:22 range check failed");
const std::string Stack_Exhausted = dialogue::Stack_Exhausted();

// A case's input as pieces, each a run of one character then a text, written out only when the
// case runs: every test process makes all the cases (ctest runs each test in a process of its
// own), and writing out their megabytes of input there cost more than most runs.
class Case_Input {
 public:
  Case_Input(std::string text) : pieces_{{0, '\0', std::move(text)}} {}
  Case_Input(const char* text) : Case_Input(std::string(text)) {}
  // As std::string(count, character).
  static Case_Input Repeated(std::size_t count, char character) {
    Case_Input input("");
    input.pieces_.front() = {count, character, ""};
    return input;
  }
  friend Case_Input operator+(Case_Input left, const Case_Input& right) {
    left.pieces_.insert(left.pieces_.end(), right.pieces_.begin(), right.pieces_.end());
    return left;
  }
  std::string Bytes() const {
    std::string bytes;
    for (const Piece& piece : pieces_) bytes.append(piece.count, piece.character).append(piece.text);
    return bytes;
  }

 private:
  struct Piece {
    std::size_t count;
    char character;
    std::string text;
  };
  std::vector<Piece> pieces_;
};

struct Dialogue_Case {
  std::string name;
  Case_Input input;
  Input_Source source;
  std::string expected_stdout;  // "" also when standard output is not captured
  std::string expected_stderr;  // "" also when standard error is not captured
  int expected_status;
  Output_Sink stdout_sink = Output_Sink::Pipe;
  Output_Sink stderr_sink = Output_Sink::Pipe;
};

// Only the name: some inputs are megabytes long.
[[maybe_unused]] void PrintTo(const Dialogue_Case& c, std::ostream* out) { *out << c.name; }

constexpr auto Pipe = Input_Source::Pipe;
constexpr auto Held_Open = Input_Source::Pipe_Held_Open;
constexpr auto File = Input_Source::Regular_File;

std::vector<Dialogue_Case> Dialogue_Cases() {
  const Case_Input million_after_number = "5" + Case_Input::Repeated(1'000'000, 'x') + "\n\n";
  const Case_Input ten_megabytes = Case_Input::Repeated(10'000'000, 'y');
  // A million blanks, a line end, a million tabs, a form feed, blanks and an empty line before 5.
  const Case_Input blanks_lines_page = Case_Input::Repeated(1'000'000, ' ') + "\n" +
                                       Case_Input::Repeated(1'000'000, '\t') + "\f" + std::string(1'000, ' ') +
                                       "\n\n5\n\n";
  return {
      // The normal run and its values.
      {"five", "5\n\n", Pipe, Normal(Field_120), "", 0},
      {"five_from_regular_file", "5\n\n", File, Normal(Field_120), "", 0},
      {"zero", "0\n\n", Pipe, Normal(Field_1), "", 0},
      {"one", "1\n\n", Pipe, Normal(Field_1), "", 0},
      {"twelve", "12\n\n", Pipe, Normal(Field_479001600), "", 0},
      // The sign is judged on the value: -0 is 0.
      {"minus_zero", "-0\n\n", Pipe, Normal(Field_1), "", 0},
      {"based_literal", "16#C#\n\n", Pipe, Normal(Field_479001600), "", 0},
      {"based_literal_with_exponent", "2#1#E2\n\n", Pipe, Normal(Field_24), "", 0},

      // The computation error ends the run at once. The pipe stays open after the input: a program
      // that read on (for the closing line) would wait for ever and be reported as hung.
      {"thirteen_reads_nothing_more", "13\n", Held_Open, Computation_Error, "", 0},
      {"hundred_thousand", "100000\n", Held_Open, Computation_Error, "", 0},
      {"largest_integer_exhausts_stack", "2147483647\n", Pipe, Label_Line_Ended, Stack_Exhausted, 1},

      // Lines. On a pipe the closing wait returns at the line terminator without reading ahead.
      {"five_pipe_held_open", "5\n\n", Held_Open, Normal(Field_120), "", 0},
      {"rest_of_first_line_discarded", "5 abc\n\n", Pipe, Normal(Field_120), "", 0},
      {"empty_lines_blanks_tabs_before_number", "\n  \n\t\n \t 5\n\n", Pipe, Normal(Field_120), "", 0},
      {"closing_line_holds_any_text", "5\nabc -1 13 \t 16#FF# x\n", Pipe, Normal(Field_120), "", 0},
      // End of input after at least one character ends the closing line like a terminator.
      {"closing_line_without_terminator", "5\nlast words", Pipe, Normal(Field_120), "", 0},
      // A CR is an ordinary character: discarded with the rest of its line, but not a blank.
      {"crlf_line_ends", "5\r\n\r\n", Pipe, Normal(Field_120), "", 0},
      {"cr_before_number", "\r\n5\n\n", Pipe, Prompt, Not_A_Literal, 1},
      {"lone_cr_before_number", "\r5\n\n", Pipe, Prompt, Not_A_Literal, 1},
      {"vertical_tab_before_number", "\v5\n\n", Pipe, Prompt, Not_A_Literal, 1},
      // Bytes 0 and above 127 are characters like any other; 255 is not the end of input.
      {"nul_and_high_bytes_in_skipped_lines", "5\0\x80\xff\xe9 x\n\xff\0\x7f\n"s, Pipe, Normal(Field_120), "", 0},
      {"byte_255_is_the_closing_line", "5\n\xff"s, Pipe, Normal(Field_120), "", 0},
      {"byte_255_before_number", "\xff\n"s, Pipe, Prompt, Not_A_Literal, 1},
      {"nul_before_number", "\0"s "5\n\n", Pipe, Prompt, Not_A_Literal, 1},
      // Linear in the length of the skipped line.
      {"million_characters_after_number", million_after_number, Pipe, Normal(Field_120), "", 0},

      // A form feed is a page terminator only in a regular file. Before the number: passed over
      // there, an ordinary (non-blank) character on a pipe.
      {"form_feed_before_number_regular_file", "\f5\n\n", File, Normal(Field_120), "", 0},
      {"form_feed_before_number_pipe", "\f5\n\n", Pipe, Prompt, Not_A_Literal, 1},
      // Right after the first line: in a regular file the first Skip_Line takes it as the page
      // terminator, so no closing line is left; on a pipe it is the closing line's one character.
      {"form_feed_after_first_line_regular_file", "5\n\f", File, Normal(Field_120), End_Where_Line_Skipped, 1},
      {"form_feed_after_first_line_pipe", "5\n\f", Pipe, Normal(Field_120), "", 0},

      // Input that is not an integer literal.
      {"letters", "abc\n", Pipe, Prompt, Not_A_Literal, 1},
      {"two_hash_marks", "16##\n", Pipe, Prompt, Characters_Left_Over, 1},
      {"negative_exponent", "1E-2\n", Pipe, Prompt, Characters_Left_Over, 1},
      {"beyond_largest_integer", "2147483648\n", Pipe, Prompt, Not_A_Literal, 1},
      {"literal_of_300_digits", std::string(300, '1') + "\n", Pipe, Prompt, Literal_Too_Long, 1},
      {"literal_of_255_characters", std::string(254, '0') + "5\n\n", Pipe, Normal(Field_120), "", 0},
      {"literal_of_256_characters", std::string(255, '0') + "5\n\n", Pipe, Prompt, Literal_Too_Long, 1},

      // A negative N; checked before the rest of its line is skipped.
      {"minus_one", "-1\n", Pipe, Prompt, Negative_N, 1},
      {"minus_one_without_line_end", "-1", Pipe, Prompt, Negative_N, 1},
      {"smallest_integer", "-2147483648\n", Pipe, Prompt, Negative_N, 1},

      // End of input at each of its three places.
      {"empty_input", "", Pipe, Prompt, End_Before_Number, 1},
      {"only_blanks_and_empty_lines", " \t\n\n  \t", Pipe, Prompt, End_Before_Number, 1},
      {"digit_without_line_end", "5", Pipe, Prompt, End_Where_Line_Skipped, 1},
      // The first line is skipped before the factorial is computed.
      {"thirteen_without_line_end", "13", Pipe, Prompt, End_Where_Line_Skipped, 1},
      {"one_line_only", "5\n", Pipe, Normal(Field_120), End_Where_Line_Skipped, 1},
      {"one_line_only_regular_file", "5\n", File, Normal(Field_120), End_Where_Line_Skipped, 1},
      // End of input ends the first line; then nothing is left for the closing wait.
      {"words_without_line_end", "5 abc", Pipe, Normal(Field_120), End_Where_Line_Skipped, 1},

      // Hostile standard output. The first Put_Line fails; nothing is buffered to fail later. A
      // closed descriptor is taken like any other refused write (EBADF), and a pipe whose reader
      // has gone gives EPIPE, not death by SIGPIPE: a user sees a report and status 1.
      {"stdout_full_device", "5\n\n", Pipe, "", Write_Failed, 1, Output_Sink::Full_Device},
      {"stdout_closed", "5\n\n", Pipe, "", Write_Failed, 1, Output_Sink::Closed},
      {"stdout_reader_gone", "5\n\n", Pipe, "", Write_Failed, 1, Output_Sink::Broken_Pipe},
      {"stdout_regular_file", "5\n\n", Pipe, Normal(Field_120), "", 0, Output_Sink::Regular_File},

      // Hostile standard input. A closed descriptor (EBADF) and a directory (EISDIR) are read
      // errors, not an end of input: a user who started it that way is told the input failed.
      {"stdin_closed", "", Input_Source::Closed, Prompt, Read_Failed, 1},
      {"stdin_directory", "", Input_Source::Directory, Prompt, Read_Failed, 1},
      {"stdin_null_device", "", Input_Source::Null_Device, Prompt, End_Before_Number, 1},

      // Hostile standard error: the report is lost, the status stays 1 (no death by SIGPIPE).
      {"stderr_closed", "-1\n", Pipe, Prompt, "", 1, Output_Sink::Pipe, Output_Sink::Closed},
      {"stderr_full_device", "-1\n", Pipe, Prompt, "", 1, Output_Sink::Pipe, Output_Sink::Full_Device},
      {"stderr_reader_gone", "-1\n", Pipe, Prompt, "", 1, Output_Sink::Pipe, Output_Sink::Broken_Pipe},

      // Very long lines, skipped without limit.
      {"first_line_of_10_megabytes", "5" + ten_megabytes + "\n\n", Pipe, Normal(Field_120), "", 0},
      {"closing_line_of_10_megabytes", "5\n" + ten_megabytes + "\n", Pipe, Normal(Field_120), "", 0},
      {"closing_line_of_10_megabytes_regular_file", "5\n" + ten_megabytes + "\n", File, Normal(Field_120), "", 0},
      // After a long first line, a form feed on a regular file ends the page: no closing line is left.
      {"form_feed_after_10_megabyte_line_regular_file", "5" + ten_megabytes + "\n\f", File, Normal(Field_120),
       End_Where_Line_Skipped, 1},
      // Long runs of blanks and terminators before the number. The form feed among them is passed
      // over in a regular file, and is the non-blank that ends the skip on a pipe.
      {"blanks_lines_and_page_before_number_regular_file", blanks_lines_page, File, Normal(Field_120), "", 0},
      {"blanks_lines_and_page_before_number_pipe", blanks_lines_page, Pipe, Prompt, Not_A_Literal, 1},
      {"million_blanks_then_end_of_input", Case_Input::Repeated(1'000'000, ' ') + "\n", File, Prompt, End_Before_Number,
       1},
  };
}

// Adds a failure, naming the case, for each way the run differs from what was expected.
// The expected texts are given with LF line ends.
void Expect_Run(std::string_view name, const Run_Result& result, std::string_view expected_stdout_text,
                std::string_view expected_stderr_text, int expected_status) {
  const std::string expected_stdout = Expected(expected_stdout_text);
  const std::string expected_stderr = Expected(expected_stderr_text);
  if (!result.harness_error.empty()) {
    ADD_FAILURE() << name << ": " << result.Ending();
    return;
  }
  if (!result.Exited_With(expected_status)) {
    ADD_FAILURE() << name << ": expected exit status " << expected_status << ", got " << result.Ending();
  }
  if (const std::string difference = Byte_Difference(expected_stdout, result.stdout_bytes); !difference.empty()) {
    ADD_FAILURE() << name << ": standard output differs\n" << difference;
  }
  if (const std::string difference = Byte_Difference(expected_stderr, result.stderr_bytes); !difference.empty()) {
    ADD_FAILURE() << name << ": standard error differs\n" << difference;
  }
}

class Dialogue : public testing::TestWithParam<Dialogue_Case> {};

TEST_P(Dialogue, Runs_As_Expected) {
  const Dialogue_Case& c = GetParam();
  if (const std::string why = Why_It_Cannot_Hold(c.name); !why.empty()) GTEST_SKIP() << why;
  Run_Options options;
  options.input = c.input.Bytes();
  options.input_source = c.source;
  options.stdout_sink = c.stdout_sink;
  options.stderr_sink = c.stderr_sink;
  Expect_Run(c.name, Run_Program(Program, options), c.expected_stdout, c.expected_stderr, c.expected_status);
}

INSTANTIATE_TEST_SUITE_P(E2e, Dialogue, testing::ValuesIn(Dialogue_Cases()),
                         [](const testing::TestParamInfo<Dialogue_Case>& param_info) { return param_info.param.name; });

// The dialogue as a user at a console has it: each prompt is there before the program waits.
void Run_Whole_Dialogue(Console_Kind kind) {
  Interactive_Run run(Program, kind);
  ASSERT_EQ(run.Harness_Error(), "");
  const std::string prompt = Expected(Prompt);
  const std::string before_typing = run.Wait_For_Output(prompt.size());
  if (const std::string difference = Byte_Difference(prompt, before_typing); !difference.empty()) {
    ADD_FAILURE() << "the prompt, before anything is typed\n" << difference;
  }
  EXPECT_TRUE(run.Type("5\n"));
  const std::string expected = Normal(Field_120);
  const std::string expected_bytes = Expected(expected);
  const std::string before_closing_line = run.Wait_For_Output(expected_bytes.size());
  if (const std::string difference = Byte_Difference(expected_bytes, before_closing_line); !difference.empty()) {
    ADD_FAILURE() << "the output, before the closing line is typed\n" << difference;
  }
  EXPECT_FALSE(run.Has_Ended()) << (run.Timed_Out() ? "the deadline passed before that output arrived"
                                                    : "the program ended without waiting for the closing line");
  EXPECT_TRUE(run.Type("\n"));
  Expect_Run("whole dialogue", run.Finish(), expected, "", 0);
}

TEST(E2e_Console, Prompts_Before_Each_Wait_Over_Pipes) { Run_Whole_Dialogue(Console_Kind::Pipes); }

TEST(E2e_Console, Prompts_Before_Each_Wait_On_Pseudo_Terminal) {
  const std::string why = Why_It_Cannot_Hold("Prompts_Before_Each_Wait_On_Pseudo_Terminal");
  if (!why.empty()) GTEST_SKIP() << why;
  Run_Whole_Dialogue(Console_Kind::Pseudo_Terminal);
}

// The user ends the input (Ctrl-D) at the closing prompt: the terminal stays open, the read
// returns nothing, and that is the end of input at the closing wait.
TEST(E2e_Console, End_Of_File_Typed_At_Closing_Prompt) {
  const std::string why = Why_It_Cannot_Hold("End_Of_File_Typed_At_Closing_Prompt");
  if (!why.empty()) GTEST_SKIP() << why;
  Interactive_Run run(Program, Console_Kind::Pseudo_Terminal);
  ASSERT_EQ(run.Harness_Error(), "");
  EXPECT_EQ(run.Wait_For_Output(Prompt.size()), Prompt);
  EXPECT_TRUE(run.Type("5\n"));
  const std::string expected = Normal(Field_120);
  EXPECT_EQ(run.Wait_For_Output(expected.size()), expected);
  run.End_Input();
  Expect_Run("end of file typed at the closing prompt", run.Finish(), expected, End_Where_Line_Skipped, 1);
}

// The reader of standard output goes away after the prompt, as `quimbel | head -1` does: the next
// write ("N!=") fails with a report, and the process is not killed by SIGPIPE.
TEST(E2e_Console, Output_Reader_Gone_After_Prompt) {
  Interactive_Run run(Program, Console_Kind::Pipes);
  ASSERT_EQ(run.Harness_Error(), "");
  const std::string prompt = Expected(Prompt);
  EXPECT_EQ(run.Wait_For_Output(prompt.size()), prompt);
  run.Close_Output_Reader();
  EXPECT_TRUE(run.Type("5\n\n"));
  run.End_Input();
  Expect_Run("output reader gone after the prompt", run.Finish(), Prompt, Write_Failed, 1);
}

}  // namespace
