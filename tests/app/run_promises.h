// The promises that every run of quimbel keeps whatever its input, checked on what a run wrote:
// it ends by exit with status 0 or 1; standard error is empty after status 0 and holds exactly
// one report after status 1, "\nraised NAME : MESSAGE\n"; standard output holds the dialogue's
// lines in their order, as far as the run went; nothing is written after the report.
//
//   const std::string broken = Broken_Promise(transcript);  // empty when every promise is kept
#pragma once

#include <string>
#include <string_view>

namespace test_support {

// What one input made the program do, from two runs: one with its streams apart, one with
// standard error on the descriptor of standard output, which shows the order of their writes.
struct Run_Transcript {
  int exit_status = -1;  // -1 when a run did not end by exit
  std::string stdout_bytes;
  std::string stderr_bytes;
  std::string both_bytes;  // the second run's standard output and error, as written
};

// True for "\nraised NAME : MESSAGE\n": NAME upper-case letters, '_' and '.', MESSAGE one line.
bool Is_One_Report(std::string_view text);

// The first promise that the run broke, in words; empty when it kept them all.
std::string Broken_Promise(const Run_Transcript& run);

}  // namespace test_support
