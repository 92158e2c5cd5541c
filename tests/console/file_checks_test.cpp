// The open, read and write checks that begin the console operations.
#include "console/file_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "console/character_io.h"
#include "console/standard_files.h"
#include "console/text_io.h"
#include "console_streams.h"
#include "errors/identity/standard_identities.h"
#include "support/harness/raised.h"

namespace {

using console::Text_File;
using test_support::Raised;

// Says which argument a row passes: Not_Open becomes a null pointer, In_File the fresh input
// record and Out_File the fresh output record.
enum class File_State { Not_Open, In_File, Out_File };

// One operation tried on one file state. A null want_identity goes with a null want_message and
// means that the operation must raise nothing.
struct Check_Case {
  const char* operation;
  void (*run)(Text_File*);
  File_State state;
  const errors::Error_Identity* want_identity;
  const char* want_message;
};

// The wrappers reduce each operation to one signature, so that a plain function pointer fits in
// Check_Case::run. The literal picks the overload: "x" takes the Put of a text, 'x' the Put of a
// character.
void Put_Text(Text_File* f) { console::Put(f, "x"); }
void Put_Character(Text_File* f) { console::Put(f, 'x'); }
void Put_Line(Text_File* f) { console::Put_Line(f, "x"); }
void New_Line(Text_File* f) { console::New_Line(f); }
void Skip_Line(Text_File* f) { console::Skip_Line(f); }
void Get(Text_File* f) { console::Get(f); }
void Col(Text_File* f) { console::Col(f); }
void Line(Text_File* f) { console::Line(f); }
void Page(Text_File* f) { console::Page(f); }
void Terminate_Line(Text_File* f) { console::Terminate_Line(f); }
void Close(Text_File* f) { console::Close(f); }

using Check_Test = console_test::Console_Streams;

// Writers are tried on an In_File and readers on an Out_File, the mode each must refuse. The
// message tells the checks apart: a null file gives 179 from the write check, 166 from the read
// check and 155 from the open check.
TEST_F(Check_Test, EachOperationChecksItsFileFirst) {
  const Check_Case cases[] = {
      {"Put of a text", Put_Text, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:179"},
      {"Put of a text", Put_Text, File_State::In_File, &errors::MODE_ERROR, "s-fileio:181"},
      {"Put of a character", Put_Character, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:179"},
      {"Put of a character", Put_Character, File_State::In_File, &errors::MODE_ERROR, "s-fileio:181"},
      {"Put_Line", Put_Line, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:179"},
      {"Put_Line", Put_Line, File_State::In_File, &errors::MODE_ERROR, "s-fileio:181"},
      {"New_Line", New_Line, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:179"},
      {"New_Line", New_Line, File_State::In_File, &errors::MODE_ERROR, "s-fileio:181"},
      {"Skip_Line", Skip_Line, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:166"},
      {"Skip_Line", Skip_Line, File_State::Out_File, &errors::MODE_ERROR, "s-fileio:168"},
      {"Get", Get, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:166"},
      {"Get", Get, File_State::Out_File, &errors::MODE_ERROR, "s-fileio:168"},
      {"Col", Col, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:155"},
      {"Line", Line, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:155"},
      {"Page", Page, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:155"},
      {"Terminate_Line", Terminate_Line, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:155"},
      {"Close", Close, File_State::Not_Open, &errors::STATUS_ERROR, "s-fileio:155"},
      // The open check alone: either mode passes it.
      {"Col", Col, File_State::In_File, nullptr, nullptr},
      {"Col", Col, File_State::Out_File, nullptr, nullptr},
      {"Terminate_Line", Terminate_Line, File_State::In_File, nullptr, nullptr},
  };
  // Both files are made anew for each row, so bytes that one row consumes or writes cannot change
  // the result of the next.
  for (const Check_Case& c : cases) {
    Text_File input = Regular_Input("x\n");
    Text_File output = Regular_Output();
    Text_File* const file = c.state == File_State::Not_Open ? nullptr
                            : c.state == File_State::In_File ? &input
                                                             : &output;
    // A raise is captured here instead of leaving the test, so the file contents can still be
    // examined after a failed check.
    const Raised raised = test_support::Run_Capturing([&] { c.run(file); });
    const char* const state = c.state == File_State::Not_Open ? "not open"
                              : c.state == File_State::In_File ? "In_File"
                                                               : "Out_File";
    // For the rows that pass the check, the null want_identity requires that no identity was
    // captured.
    EXPECT_EQ(raised.identity, c.want_identity) << c.operation << " on a file " << state;
    EXPECT_EQ(raised.message, c.want_message == nullptr ? "" : c.want_message) << c.operation << " on a file " << state;
    // A failed check writes nothing and reads nothing.
    EXPECT_EQ(Written(output), "") << c.operation << " on a file " << state;
    // The input holds "x\n", so getting 'x' first proves that nothing was consumed. This matters
    // in the In_File rows, the ones that hand this file to the operation; it also holds for Col
    // and Terminate_Line, which succeed there.
    EXPECT_EQ(console::Getc(&input), 'x') << c.operation << " on a file " << state;
  }
}

}  // namespace
