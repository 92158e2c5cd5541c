// The findings of a fuzzer of the whole program: which reports some input can cause, and, in this
// build (configured without QUIMBEL_FAULTS_ABORT), that reports and faults no input can cause
// still end by exit with status 1 and their report, not by abort().
#include "errors/top_level/fuzzing_findings.h"

#include <gtest/gtest.h>

#include <string_view>

#include "errors/identity/standard_identities.h"
#include "support/harness/run_program.h"

namespace {

using errors::Error_Identity;
using test_support::Output_Sink;
using test_support::Program_Under_Test;
using test_support::Run_Options;
using test_support::Run_Result;

struct Report_Case {
  const Error_Identity* identity;
  std::string_view message;
  bool finding;
};

const Report_Case Report_Cases[] = {
    // What input causes: each of the dialogue's own ends.
    {&errors::DATA_ERROR, "a-tiinio:91 instantiated at a-inteio:20", false},
    {&errors::DATA_ERROR, "a-tigeau:61", false},
    {&errors::DATA_ERROR, "a-tigeau:438", false},
    {&errors::END_ERROR, "a-textio:396", false},
    {&errors::END_ERROR, "a-textio:1472", false},
    {&errors::CONSTRAINT_ERROR, "quimbel:22 range check failed", false},
    {&errors::STORAGE_ERROR, "EXCEPTION_STACK_OVERFLOW", false},
    // The same messages under another identity, and the same identities with other messages.
    {&errors::END_ERROR, "a-tigeau:61", true},
    {&errors::PROGRAM_ERROR, "quimbel:22 range check failed", true},
    {&errors::DATA_ERROR, "a-tigeau:66", true},  // a fixed width, which the dialogue never reads with
    {&errors::DATA_ERROR, "", true},
    {&errors::CONSTRAINT_ERROR, "quimbel:22 range check faile", true},
    // Processor faults other than stack exhaustion, and the access that only looks like it.
    {&errors::PROGRAM_ERROR, "EXCEPTION_ACCESS_VIOLATION", true},
    {&errors::STORAGE_ERROR, "stack overflow (or erroneous memory access)", true},
    {&errors::CONSTRAINT_ERROR, "EXCEPTION_INT_DIVIDE_BY_ZERO", true},
    {&errors::PROGRAM_ERROR, "unhandled signal", true},
    // The console's own failures and the start-up's.
    {&errors::DEVICE_ERROR, "s-fileio:1037", true},
    {&errors::DEVICE_ERROR, "a-textio:983", true},
    {&errors::STORAGE_ERROR, "heap exhausted", true},
    {&errors::PROGRAM_ERROR, "fault handler not installed: sigaction failed", true},
    {&errors::CONSTRAINT_ERROR, "integer_io:29 range check failed", true},
    {nullptr, "", true},
};

TEST(Fuzzing_Findings, AreTheReportsThatNoInputCauses) {
  for (const Report_Case& c : Report_Cases) {
    const std::string_view name = c.identity == nullptr ? "no identity" : c.identity->Name();
    EXPECT_EQ(errors::Is_Finding(c.identity, c.message), c.finding) << name << " : " << c.message;
  }
}

TEST(Fuzzing_Findings, DoNotAbortInThisBuild) {
  EXPECT_FALSE(errors::Findings_Abort());
  errors::Abort_On_Finding(&errors::PROGRAM_ERROR, "EXCEPTION_ACCESS_VIOLATION");
  errors::Abort_On_Early_End();
}

struct Process_Case {
  const char* what;
  Program_Under_Test program;
  const char* argument;  // for the fault probe; nullptr for quimbel
  Output_Sink stdout_sink;
  const char* want_err;
};

const Program_Under_Test Probe{FAULT_PROBE_PATH, "", test_support::Program_Platform::Linux};
const Program_Under_Test Quimbel{QUIMBEL_BINARY_PATH, "", test_support::Program_Platform::Linux};

// A fault, a fault while the top-level handling runs, and a report of a failed write.
const Process_Case Process_Cases[] = {
    {"a divide by zero", Probe, "integer-divide-by-zero", Output_Sink::Pipe,
     "\nraised CONSTRAINT_ERROR : EXCEPTION_INT_DIVIDE_BY_ZERO\n"},
    {"a wild read", Probe, "read-below-accessible-page", Output_Sink::Pipe,
     "\nraised STORAGE_ERROR : stack overflow (or erroneous memory access)\n"},
    {"a fault in the top-level handling", Probe, "fault-in-top-level-handling-of-a-raise",
     Output_Sink::Pipe, ""},
    {"quimbel writing on a full device", Quimbel, nullptr, Output_Sink::Full_Device,
     "\nraised STD.IO_EXCEPTIONS.DEVICE_ERROR : s-fileio:1037\n"},
};

TEST(Fuzzing_Findings, EndByExitWithStatusOneAndTheirReportInThisBuild) {
  for (const Process_Case& c : Process_Cases) {
    Run_Options options;
    options.input = "5\n\n";
    options.stdout_sink = c.stdout_sink;
    if (c.argument != nullptr) options.arguments = {c.argument};
    const Run_Result run = test_support::Run_Program(c.program, options);
    EXPECT_TRUE(run.Exited_With(1)) << c.what << ": " << run.Ending();
    EXPECT_EQ(run.stderr_bytes, c.want_err) << c.what;
  }
}

}  // namespace
