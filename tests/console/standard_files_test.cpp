// Setting up console text files, ending their last lines, closing them, and the console start-up
// and shutdown on the process's standard streams.
#include "console/standard_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/text_io.h"
#include "console_streams.h"
#include "errors/identity/standard_identities.h"
#include "errors/region/raise.h"
#include "errors/top_level/finalisation.h"
#include "support/harness/forked_child.h"
#include "support/harness/raised.h"

namespace {

using console::File_Mode;
using console::Text_File;
using console_test::Counters;
using test_support::Child_Outcome;
using test_support::Raised;
using test_support::Run_Capturing;
using test_support::Run_In_Child;

using Standard_Files_Test = console_test::Console_Streams;

TEST_F(Standard_Files_Test, MakeTextFileTellsARegularFileByItsStatus) {
  struct Case {
    const char* stream_is;
    Text_File file;
    bool want_regular;
  };
  const Case cases[] = {
      {"a regular file", Regular_Input(""), true},
      {"a pipe", Pipe_Input(""), false},
      {"a character device", Full_Output(), false},
      {"a directory", Directory_Input(), false},
      {"a stream with no descriptor", Recording_Output(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.file.Regular_File, c.want_regular) << c.stream_is;
    EXPECT_EQ(Counters(c.file), "1:1:1") << c.stream_is;
    EXPECT_EQ(c.file.Line_Length, 0) << c.stream_is;
    EXPECT_EQ(c.file.Page_Length, 0) << c.stream_is;
  }
  const Text_File named = console::Make_Text_File(stdin, "*stdin", File_Mode::In_File);
  EXPECT_STREQ(named.Name, "*stdin");
  EXPECT_EQ(named.Mode, File_Mode::In_File);
  EXPECT_EQ(named.stream, stdin);
}

TEST_F(Standard_Files_Test, TerminateLineEndsOnlyAnUnendedOutputLine) {
  struct Case {
    const char* file_is;
    File_Mode mode;
    Natural col;
    std::string want_bytes;
    std::string want_counters;
  };
  const Case cases[] = {
      {"an output file with its line open", File_Mode::Out_File, 4, "\n", "1:2:1"},
      {"an output file with its line ended", File_Mode::Out_File, 1, "", "1:1:1"},
      {"an input file", File_Mode::In_File, 4, "", "1:1:4"},
  };
  for (const Case& c : cases) {
    Text_File file = Regular_Output();
    file.Mode = c.mode;
    file.Col = c.col;
    const Raised raised = Run_Capturing([&] { console::Terminate_Line(&file); });
    EXPECT_FALSE(raised.raised) << c.file_is << ": " << raised.message;
    EXPECT_EQ(Written(file), c.want_bytes) << c.file_is;
    EXPECT_EQ(Counters(file), c.want_counters) << c.file_is;
  }
}

TEST_F(Standard_Files_Test, TerminateLineOnARefusedStreamRaisesDeviceError) {
  Text_File file = Full_Output();
  file.Col = 2;
  const Raised raised = Run_Capturing([&] { console::Terminate_Line(&file); });
  EXPECT_EQ(raised.identity, &errors::DEVICE_ERROR);
  EXPECT_EQ(raised.message, "a-textio:1110");
}

// Close through each reference that may name the file: it ends the line and clears them all.
TEST_F(Standard_Files_Test, CloseEndsTheLineAndClearsTheReferencesThatNameTheFile) {
  struct Case {
    const char* closed_through;
    Text_File*& (*reference)(Text_File*&);
  };
  const Case cases[] = {
      {"a reference of its own", [](Text_File*& own) -> Text_File*& { return own; }},
      {"Current_Output", [](Text_File*&) -> Text_File*& { return console::Current_Output; }},
      {"Current_Error", [](Text_File*&) -> Text_File*& { return console::Current_Error; }},
  };
  for (const Case& c : cases) {
    Text_File* const saved_output = console::Current_Output;
    Text_File* const saved_error = console::Current_Error;
    Text_File output = Regular_Output();
    console::Put(&output, "N!=");
    Text_File* own = &output;
    console::Current_Output = &output;
    console::Current_Error = &output;
    static Text_File** closing;
    closing = &c.reference(own);
    const Raised raised = Run_Capturing([] { console::Close(*closing); });
    EXPECT_FALSE(raised.raised) << c.closed_through << ": " << raised.message;
    EXPECT_EQ(Written(output), "N!=\n") << c.closed_through;
    EXPECT_EQ(*closing, nullptr) << c.closed_through;
    EXPECT_EQ(console::Current_Output, nullptr) << c.closed_through;
    EXPECT_EQ(console::Current_Error, nullptr) << c.closed_through;
    console::Current_Output = saved_output;
    console::Current_Error = saved_error;
  }
}

// What the child saw of one standard file.
std::string Described(const Text_File* file, const Text_File* current) {
  if (file == nullptr) return std::string("closed") + (current == nullptr ? "" : ", still current");
  return std::string(file->Name) + (file->Mode == File_Mode::In_File ? " In_File " : " Out_File ") +
         (file->Regular_File ? "regular " : "not regular ") + Counters(*file) + " " +
         std::to_string(file->Line_Length) + "/" + std::to_string(file->Page_Length) +
         (current == file ? " current" : " not current");
}

void Report_Standard_Files(std::FILE* report) {
  std::fprintf(report, "%s\n%s\n%s\n", Described(console::Standard_Input, console::Current_Input).c_str(),
               Described(console::Standard_Output, console::Current_Output).c_str(),
               Described(console::Standard_Error, console::Current_Error).c_str());
}

off_t Size_Of_Descriptor(int descriptor) {
  struct stat status {};
  fstat(descriptor, &status);
  return status.st_size;
}

TEST(Console_Startup, SetsUpTheThreeStandardFilesAndMakesOutputUnbuffered) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE* report) {
    console::Console_Startup();
    Report_Standard_Files(report);
    console::Put(console::Standard_Output, "abc");
    console::Put(console::Standard_Error, "de");
    // Unbuffered: the bytes are in the files before anything flushes them.
    std::fprintf(report, "%lld %lld\n", static_cast<long long>(Size_Of_Descriptor(1)),
                 static_cast<long long>(Size_Of_Descriptor(2)));
  });
  EXPECT_EQ(child.status, test_support::Child_Code_Returned);
  EXPECT_EQ(child.report,
            "*stdin In_File regular 1:1:1 0/0 current\n"
            "*stdout Out_File regular 1:1:1 0/0 current\n"
            "*stderr Out_File regular 1:1:1 0/0 current\n"
            "3 2\n");
}

TEST(Console_Shutdown, EndsUnendedOutputLinesAndClosesEveryFile) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE* report) {
    console::Console_Startup();
    console::Put(console::Standard_Output, "abc");
    console::Put_Line(console::Standard_Error, "ended");
    console::Console_Shutdown();
    Report_Standard_Files(report);
  });
  EXPECT_EQ(child.status, test_support::Child_Code_Returned);
  EXPECT_EQ(child.out, "abc\n");
  EXPECT_EQ(child.err, "ended\n");
  EXPECT_EQ(child.report, "closed\nclosed\nclosed\n");
}

// Sends a standard descriptor to /dev/full, so that ending that file's line fails.
void Refuse_Writes_On(int descriptor) {
  const int full = open("/dev/full", O_WRONLY);
  dup2(full, descriptor);
  close(full);
}

// A refused write stops the shutdown at the file being closed: what is still open tells the order.
TEST(Console_Shutdown, ClosesStandardErrorThenOutputThenInput) {
  struct Case {
    const char* refused;
    int descriptor;
    std::string want_out;
    std::string want_report;
  };
  const Case cases[] = {
      {"standard error", 2, "abc",
       "*stdin In_File regular 1:1:1 0/0 current\n"
       "*stdout Out_File regular 1:1:4 0/0 current\n"
       "*stderr Out_File not regular 1:1:2 0/0 not current\n"},
      {"standard output", 1, "",
       "*stdin In_File regular 1:1:1 0/0 current\n"
       "*stdout Out_File not regular 1:1:4 0/0 not current\n"
       "closed\n"},
  };
  for (const Case& c : cases) {
    static int refused_descriptor;
    refused_descriptor = c.descriptor;
    const Child_Outcome child = Run_In_Child({}, [](std::FILE* report) {
      Refuse_Writes_On(refused_descriptor);
      console::Console_Startup();
      if (refused_descriptor != 1) console::Put(console::Standard_Output, "abc");
      console::Standard_Output->Col = 4;
      console::Standard_Error->Col = 2;
      const Raised raised = Run_Capturing([] { console::Console_Shutdown(); });
      std::fprintf(report, "%s %s\n", raised.name.c_str(), raised.message.c_str());
      Report_Standard_Files(report);
    });
    EXPECT_EQ(child.out, c.want_out) << c.refused;
    EXPECT_EQ(child.report, "STD.IO_EXCEPTIONS.DEVICE_ERROR a-textio:1110\n" + c.want_report) << c.refused;
  }
}

TEST(Console_Shutdown, EndsTheOutputLineBeforeTheReportOfAnUnhandledOccurrence) {
  test_support::Child_Options merged;
  merged.merge_stderr = true;
  const Child_Outcome child = Run_In_Child(merged, [](std::FILE*) {
    console::Console_Startup();
    errors::Set_Finalisation_Step(console::Console_Shutdown);
    console::Put("N!=");
    errors::Raise_Check_Failure(errors::Check_Kind::Range_Check, "quimbel", 22);
  });
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.out, "N!=\n\nraised CONSTRAINT_ERROR : quimbel:22 range check failed\n");
}

}  // namespace
