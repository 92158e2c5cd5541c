#include "errors/top_level/fuzzing_findings.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "errors/identity/standard_identities.h"

namespace errors {
namespace {

struct Input_Report {
  const Error_Identity* identity;
  std::string_view message;
};

// Every report that some standard input causes; the dialogue reads with Get at width 0, so the
// reader's messages of a fixed width are not among them.
constexpr Input_Report Input_Reports[] = {
    {&DATA_ERROR, "a-tiinio:91 instantiated at a-inteio:20"},  // no literal, or one outside Integer
    {&DATA_ERROR, "a-tigeau:61"},                              // a literal followed by more of one
    {&DATA_ERROR, "a-tigeau:438"},                             // a literal longer than the buffer
    {&END_ERROR, "a-textio:396"},                              // the input ends before a number
    {&END_ERROR, "a-textio:1472"},                             // it ends where a line is skipped
    {&CONSTRAINT_ERROR, "quimbel:22 range check failed"},      // a negative N
    {&STORAGE_ERROR, "EXCEPTION_STACK_OVERFLOW"},              // an N whose recursion ends the stack
};

}  // namespace

bool Is_Finding(const Error_Identity* identity, std::string_view message) {
  return std::none_of(std::begin(Input_Reports), std::end(Input_Reports), [=](const Input_Report& report) {
    return report.identity == identity && report.message == message;
  });
}

bool Findings_Abort() { return QUIMBEL_FAULTS_ABORT != 0; }

void Abort_On_Finding(const Error_Identity* identity, std::string_view message) {
  if (Findings_Abort() && Is_Finding(identity, message)) std::abort();
}

void Abort_On_Early_End() {
  if (Findings_Abort()) std::abort();
}

}  // namespace errors
