// The promises of a run, checked on transcripts that keep them and on ones that break each.
#include "app/run_promises.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dialogue/expected_dialogue.h"

namespace {

namespace dialogue = test_support::dialogue;

using test_support::Broken_Promise;
using test_support::Run_Transcript;

// The constants from here to Stack_Overflow must stay above Promise_Cases: namespace-scope objects
// that need run-time initialization get it in order of definition within a file, and the table
// copies and joins these strings.
const std::string Prompt(dialogue::Prompt);
const std::string Closing(dialogue::Closing_Prompt);
const std::string Value_120 = dialogue::Normal(dialogue::Field_120);
const std::string Computation_Error = dialogue::Computation_Error();
const std::string Label_Ended = dialogue::Label_Line_Ended();
// The checker looks at a report's form, not at which error it names, so this one serves in most of
// the rows that need a well-formed report.
const std::string Data_Error = dialogue::Report("STD.IO_EXCEPTIONS.DATA_ERROR", "a-tiinio:91 instantiated at a-inteio:20");
const std::string End_Error = dialogue::Report("STD.IO_EXCEPTIONS.END_ERROR", "a-textio:1472");
const std::string Stack_Overflow = dialogue::Stack_Exhausted();

struct Promise_Case {
  const char* what;
  int status;
  std::string out;
  std::string err;
  // Whether Broken_Promise must return an empty string. Which promise it names is not compared, so
  // a row that breaks one should keep those checked before it, or it stops short of the check it
  // is meant for.
  bool kept;
};

// The transcript's second run wrote the two streams one after the other.
Run_Transcript Transcript_Of(const Promise_Case& c) { return {c.status, c.out, c.err, c.out + c.err}; }

// The number field is 11 characters wide, so the spaces in the literals count. "1" takes 10 spaces
// and "479001600" takes 2. 121 and 13! (6227020800, ten digits and one space) fill the width and
// fail only because they are not among 0! to 12!, while 120 after 7 spaces makes 10 characters and
// fails on length.
const Promise_Case Promise_Cases[] = {
    {"a value", 0, Value_120, "", true},
    {"0! and 12!", 0, Prompt + "N!=          1\n" + Closing, "", true},
    {"12!", 0, Prompt + "N!=  479001600\n" + Closing, "", true},
    {"the computation error", 0, Computation_Error, "", true},
    {"a refused input", 1, Prompt, Data_Error, true},
    {"the end at the closing wait", 1, Value_120, End_Error, true},
    {"stack exhaustion", 1, Label_Ended, Stack_Overflow, true},
    {"a report of any name and message", 1, Prompt, "\nraised PROGRAM_ERROR : EXCEPTION_ACCESS_VIOLATION\n", true},

    {"status 2", 2, Prompt, Data_Error, false},
    {"status 1 with nothing on standard error", 1, Prompt, "", false},
    {"status 0 with a report", 0, Value_120, End_Error, false},
    {"two reports", 1, Prompt, Data_Error + Data_Error, false},
    {"a report without its first line terminator", 1, Prompt, Data_Error.substr(1), false},
    {"a report without its last line terminator", 1, Prompt, Data_Error.substr(0, Data_Error.size() - 1), false},
    {"a report without a message", 1, Prompt, "\nraised STORAGE_ERROR\n", false},
    {"a report with an empty message", 1, Prompt, "\nraised STORAGE_ERROR : \n", false},
    {"a report with a lower-case name", 1, Prompt, "\nraised Storage_Error : x\n", false},
    {"a report of two lines", 1, Prompt, "\nraised STORAGE_ERROR : x\ny\n", false},
    {"something after the report", 1, Prompt, Data_Error + "x", false},
    {"no prompt", 1, "", Data_Error, false},
    {"the prompt twice", 1, Prompt + Prompt, Data_Error, false},
    {"the report on standard output", 1, Prompt + Data_Error, Data_Error, false},
    {"a value that is no factorial", 0, Prompt + "N!=        121\n" + Closing, "", false},
    {"13! in the field", 0, Prompt + "N!= 6227020800\n" + Closing, "", false},
    {"a value in a field of 10", 0, Prompt + "N!=       120\n" + Closing, "", false},
    {"a value without the closing prompt", 0, Prompt + "N!=        120\n", "", false},
    {"the computation error with a report", 1, Computation_Error, End_Error, false},
    {"the label left open", 1, Prompt + "N!=", Stack_Overflow, false},
    {"the label ended without a report", 0, Label_Ended, "", false},
    {"the prompt alone with status 0", 0, Prompt, "", false},
    {"the closing prompt twice", 0, Value_120 + Closing, "", false},
};

TEST(Run_Promises, AreKeptOrBrokenAsTheTranscriptSays) {
  for (const Promise_Case& c : Promise_Cases) {
    const std::string broken = Broken_Promise(Transcript_Of(c));
    // EXPECT rather than ASSERT, so one wrong row does not hide those after it.
    EXPECT_EQ(broken.empty(), c.kept) << c.what << ": " << broken;
  }
}

// Transcript_Of always joins output and report in the right order, so no row of the table can
// reach the last check, the comparison of both_bytes; these transcripts are built by hand.
TEST(Run_Promises, AreBrokenByWritesInAnotherOrder) {
  // Standard output written after the report, and two runs that differ.
  const Run_Transcript after_report{1, Prompt, Data_Error, Data_Error + Prompt};
  // Status 1, one whole report and the prompt alone pass every earlier check; only the order
  // within both_bytes differs.
  EXPECT_FALSE(Broken_Promise(after_report).empty());
  const Run_Transcript other_run{0, Value_120, "", Computation_Error};
  // Here status 0 fits the value written and standard error is empty, but the joined run holds the
  // computation error instead of the value.
  EXPECT_FALSE(Broken_Promise(other_run).empty());
}

}  // namespace
