// Runs a piece of the test program in a forked child whose standard streams are files, for code
// that ends the process or sets up the process-wide standard streams.
//
//   const Child_Outcome child = Run_In_Child({}, [](std::FILE* report) {
//     errors::Raise_Exception(errors::DATA_ERROR, "bad");  // no region open: the process ends
//   });
//   EXPECT_EQ(child.status, 1);
//   EXPECT_EQ(child.err, "\nraised STD.IO_EXCEPTIONS.DATA_ERROR : bad\n");
//
// The code may write what it observed to `report`, a file of its own that the parent reads back.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/bytes/read_all.h"
#include "support/harness/end_with_parent.h"

namespace test_support {

// The status of a child whose code returned instead of ending the process.
inline constexpr int Child_Code_Returned = 86;

struct Child_Options {
  std::string input;          // standard input of the child, a regular file
  bool merge_stderr = false;  // standard error goes to the same file as standard output
};

struct Child_Outcome {
  bool exited = false;  // ended by exit, with `status`; false when a signal ended it
  int status = -1;
  std::string out;     // what the child wrote on standard output
  std::string err;     // what it wrote on standard error (empty when merged)
  std::string report;  // what the code wrote to its report file
};

template <typename Code>
Child_Outcome Run_In_Child(const Child_Options& options, Code code) {
  std::FILE* const in = std::tmpfile();
  std::FILE* const out = std::tmpfile();
  std::FILE* const err = std::tmpfile();
  std::FILE* const report = std::tmpfile();
  std::fputs(options.input.c_str(), in);
  std::fflush(in);
  std::rewind(in);
  std::fflush(nullptr);  // nothing buffered in the parent is written twice
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    End_With_Parent(parent);
    dup2(fileno(in), 0);
    dup2(fileno(out), 1);
    dup2(fileno(options.merge_stderr ? out : err), 2);
    code(report);
    std::fflush(nullptr);
    _exit(Child_Code_Returned);
  }
  Child_Outcome outcome;
  int wait_status = 0;
  if (pid > 0 && waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status)) {
    outcome.exited = true;
    outcome.status = WEXITSTATUS(wait_status);
  }
  const auto contents = [](std::FILE* file) {
    std::rewind(file);
    return Read_All(file);
  };
  outcome.out = contents(out);
  outcome.err = contents(err);
  outcome.report = contents(report);
  for (std::FILE* file : {in, out, err, report}) std::fclose(file);
  return outcome;
}

}  // namespace test_support
