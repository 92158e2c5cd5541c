// The report of an occurrence that nothing handles, and the top-level handling that writes it.
#include "errors/top_level/unhandled_exception.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "errors/identity/standard_identities.h"
#include "errors/occurrence/occurrence.h"
#include "errors/region/handled_region.h"
#include "errors/region/raise.h"
#include "errors/top_level/finalisation.h"
#include "support/bytes/read_all.h"
#include "support/harness/forked_child.h"

namespace {

using errors::Error_Identity;
using test_support::Child_Outcome;
using test_support::Run_In_Child;

// What the code writes on descriptor 2, which is sent to a file for the while.
template <typename Code>
std::string Stderr_Bytes_Of(Code code) {
  std::fflush(stderr);
  std::FILE* const capture = std::tmpfile();
  const int saved = dup(2);
  dup2(fileno(capture), 2);
  code();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::rewind(capture);
  const std::string bytes = test_support::Read_All(capture);
  std::fclose(capture);
  return bytes;
}

std::string Report_Of(const Error_Identity& identity, const std::string& message) {
  static errors::Occurrence occurrence;
  errors::Set_Occurrence(occurrence, &identity, message);
  return Stderr_Bytes_Of([] { errors::Write_Report(occurrence); });
}

constexpr Error_Identity Short_Named{false, 4, "ABCDEF"};
constexpr Error_Identity Underscore_Named = errors::Make_Identity("_OTHER");

TEST(Write_Report, WritesALineTerminatorThenOneLineNamingTheOccurrence) {
  struct Case {
    const Error_Identity* identity;
    std::string message;
    std::string want;
  };
  const Case cases[] = {
      {&errors::CONSTRAINT_ERROR, "quimbel:22 range check failed",
       "\nraised CONSTRAINT_ERROR : quimbel:22 range check failed\n"},
      {&errors::DATA_ERROR, "a-tiinio.adb:87 instantiated at quimbel:21",
       "\nraised STD.IO_EXCEPTIONS.DATA_ERROR : a-tiinio.adb:87 instantiated at quimbel:21\n"},
      {&errors::STORAGE_ERROR, "EXCEPTION_STACK_OVERFLOW", "\nraised STORAGE_ERROR : EXCEPTION_STACK_OVERFLOW\n"},
      // An empty message: the name alone, no " : ".
      {&errors::CONSTRAINT_ERROR, "", "\nraised CONSTRAINT_ERROR\n"},
      {&errors::TAG_ERROR, "", "\nraised STD.TAGS.TAG_ERROR\n"},
      // Carriage returns are skipped; every other byte goes out as it is.
      {&errors::END_ERROR, "a\rb\r\n", "\nraised STD.IO_EXCEPTIONS.END_ERROR : ab\n\n"},
      {&errors::END_ERROR, "\r", "\nraised STD.IO_EXCEPTIONS.END_ERROR : \n"},
      {&errors::END_ERROR, std::string(200, 'm'), "\nraised STD.IO_EXCEPTIONS.END_ERROR : " + std::string(200, 'm') + "\n"},
      // The name is the first Name_Length - 1 characters of Full_Name.
      {&Short_Named, "m", "\nraised ABC : m\n"},
      // A name that begins with '_': the abort text, whatever the message.
      {&errors::ABORT_SIGNAL, "any message", "\nExecution terminated by abort of environment task\n"},
      {&errors::ABORT_SIGNAL, "", "\nExecution terminated by abort of environment task\n"},
      {&Underscore_Named, "m", "\nExecution terminated by abort of environment task\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Report_Of(*c.identity, c.message), c.want) << c.identity->Full_Name << " : " << c.message;
  }
}

TEST(Write_Report, OfTheRangeCheckIsFiftyFiveCharactersBetweenTerminators) {
  const std::string report = Report_Of(errors::CONSTRAINT_ERROR, "quimbel:22 range check failed");
  EXPECT_EQ(report.size(), 1 + 55 + 1);
}

TEST(To_Stderr, SkipsCarriageReturnsOnly) {
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"", ""}, {"\r\r", ""}, {"abc", "abc"}, {"a\r\nb", "a\nb"}, {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    static std::string text;
    text = c.text;
    EXPECT_EQ(Stderr_Bytes_Of([] { errors::To_Stderr(text); }), c.want) << c.text;
  }
}

// The finalisation step of the children below: it writes one "F" on standard output per run, at
// once, as the console shutdown does on its unbuffered stream.
void Count_Finalisation() {
  std::fputc('F', stdout);
  std::fflush(stdout);
}

TEST(Unhandled_Exception_Terminate, FinalisesOnceReportsAndExitsWithOne) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE*) {
    errors::Set_Finalisation_Step(Count_Finalisation);
    errors::Raise_Exception(errors::DATA_ERROR, "bad input");  // no region is open
  });
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.out, "F");
  EXPECT_EQ(child.err, "\nraised STD.IO_EXCEPTIONS.DATA_ERROR : bad input\n");
}

TEST(Unhandled_Exception_Terminate, WritesTheReportAfterTheFinalisation) {
  test_support::Child_Options merged;
  merged.merge_stderr = true;
  const Child_Outcome child = Run_In_Child(merged, [](std::FILE*) {
    errors::Set_Finalisation_Step(Count_Finalisation);
    errors::Raise_Exception(errors::END_ERROR, "a-textio:1472");
  });
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.out, "F\nraised STD.IO_EXCEPTIONS.END_ERROR : a-textio:1472\n");
}

// Finalisation steps that raise occurrences of their own, taken or not.
void Raise_And_Take_In_Finalisation() {
  Count_Finalisation();
  errors::Handled_Region<&errors::END_ERROR>([] { errors::Raise_Exception(errors::END_ERROR, "during"); }, [] {});
}
void Raise_Unhandled_In_Finalisation() {
  Count_Finalisation();
  errors::Raise_Exception(errors::MODE_ERROR, "leaves the step");
}
void Raise_Abort_In_Finalisation() {
  Count_Finalisation();
  errors::Raise_Exception(errors::ABORT_SIGNAL, "");
}

TEST(Unhandled_Exception_Terminate, ReportsTheOccurrenceCopiedBeforeFinalisation) {
  struct Case {
    const char* step_does;
    void (*step)();
  };
  const Case cases[] = {
      {"raise and take its own occurrence", Raise_And_Take_In_Finalisation},
      {"raise an occurrence that leaves it", Raise_Unhandled_In_Finalisation},
      {"raise the abort signal", Raise_Abort_In_Finalisation},
  };
  for (const Case& c : cases) {
    static void (*step)();
    step = c.step;
    const Child_Outcome child = Run_In_Child({}, [](std::FILE*) {
      errors::Set_Finalisation_Step(step);
      errors::Raise_Check_Failure(errors::Check_Kind::Range_Check, "quimbel", 22);
    });
    EXPECT_EQ(child.status, 1) << c.step_does;
    EXPECT_EQ(child.out, "F") << c.step_does;
    EXPECT_EQ(child.err, "\nraised CONSTRAINT_ERROR : quimbel:22 range check failed\n") << c.step_does;
  }
}

TEST(Unhandled_Exception_Terminate, DoesNotFinaliseAgainAfterANormalEnd) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE*) {
    errors::Set_Finalisation_Step(Count_Finalisation);
    errors::Finalize();
    errors::Finalize();
    errors::Raise_Exception(errors::END_ERROR, "");
  });
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.out, "F");
  EXPECT_EQ(child.err, "\nraised STD.IO_EXCEPTIONS.END_ERROR\n");
}

TEST(Unhandled_Exception_Terminate, ReportsAnOccurrenceThatLeavesTheNormalFinalisation) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE*) {
    errors::Set_Finalisation_Step(Raise_Unhandled_In_Finalisation);
    errors::Finalize();  // as after the main procedure's return
  });
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.out, "F");
  EXPECT_EQ(child.err, "\nraised STD.IO_EXCEPTIONS.MODE_ERROR : leaves the step\n");
}

// Exit routines of a child's normal end: one that raises, as a fault signal may land in the
// runtime's exit, and one registered before it, so run after it, which tells whether the exit went on.
void Raise_During_The_Exit() { errors::Raise_Exception(errors::DATA_ERROR, "during the exit"); }
void Tell_That_The_Exit_Went_On() {
  std::fputc('X', stdout);
  std::fflush(stdout);
}

// The runtime's exit is not re-entrant: an occurrence once the normal end's exit has begun ends
// the process at once, with status 1, no report and no second exit.
TEST(Exit_After_Normal_End, AnOccurrenceDuringTheExitEndsTheProcessAtOnce) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE*) {
    errors::Set_Finalisation_Step(Count_Finalisation);
    std::atexit(Tell_That_The_Exit_Went_On);
    std::atexit(Raise_During_The_Exit);
    errors::Finalize();
    errors::Exit_After_Normal_End(0);
  });
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.out, "F");
  EXPECT_EQ(child.err, "");
}

TEST(Exit_After_Normal_End, ExitsWithTheStatusGivenAfterTheExitRoutines) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE*) {
    std::atexit(Tell_That_The_Exit_Went_On);
    errors::Exit_After_Normal_End(0);
  });
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.out, "X");
  EXPECT_EQ(child.err, "");
}

TEST(Unhandled_Exception_Terminate, ReportsTheAbortSignalByItsText) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE*) {
    errors::Raise_Exception(errors::ABORT_SIGNAL, "not written");
  });
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.err, "\nExecution terminated by abort of environment task\n");
}

TEST(Unhandled_Exception_Terminate, ExitsWithOneWhenStandardErrorIsClosed) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE*) {
    close(2);
    errors::Raise_Exception(errors::DATA_ERROR, "lost");
  });
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.status, 1);
}

// The handling as a harness that runs one input after another uses it: the report without the
// exit, then a second handling, finalisation included, once the first is rearmed.
TEST(Report_Unhandled_Occurrence, ReportsAgainAndFinalisesAgainOnceRearmed) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE*) {
    errors::Set_Finalisation_Step(Count_Finalisation);
    errors::Handled_Region<errors::Others>([] { errors::Raise_Exception(errors::DATA_ERROR, "first"); },
                                           [] { errors::Report_Unhandled_Occurrence(); });
    errors::Rearm_Top_Level_Handling();
    errors::Raise_Exception(errors::END_ERROR, "second");  // no region is open: the real handling
  });
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.out, "FF");
  EXPECT_EQ(child.err,
            "\nraised STD.IO_EXCEPTIONS.DATA_ERROR : first\n"
            "\nraised STD.IO_EXCEPTIONS.END_ERROR : second\n");
}

TEST(Unhandled_Exception_Terminate, PassesThroughRegionsThatDoNotTakeTheOccurrence) {
  const Child_Outcome child = Run_In_Child({}, [](std::FILE*) {
    errors::Handled_Region<&errors::CONSTRAINT_ERROR>(
        [] {
          errors::Handled_Region<errors::Others>([] { errors::Raise_Exception(errors::ABORT_SIGNAL, ""); },
                                                 [] { std::fputs("taken by the catch-all", stdout); });
        },
        [] { std::fputs("taken by CONSTRAINT_ERROR", stdout); });
  });
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(child.err, "\nExecution terminated by abort of environment task\n");
}

}  // namespace
