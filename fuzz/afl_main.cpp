// quimbel for AFL++: many inputs per process (its persistent mode), with its fork server deferred
// until the process is set up: the stack mapped, the fault handler installed, the identities
// registered and the console files open. Each input then costs the dialogue alone, and a deep one
// finds its stack pages already there. The process runs each input as its own process would
// (per_input.h); fuzz/afl-run checks that on the corpus, input after input, against the program.
//
// Only the dialogue's own run is counted in the coverage map: what readies the process for the
// next input depends on the input before, and would make the same input look different each time.
#include "per_input.h"

#ifndef __AFL_HAVE_MANUAL_CONTROL
#error "fuzz/afl_main.cpp is built by afl-clang-fast++ only"
#endif

// The macros of afl-clang-fast++ cast as C does, name AFL's own variables and functions (in the
// global scope, outside any namespace), and make the loop a statement expression.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wold-style-cast"
#pragma clang diagnostic ignored "-Wgnu-statement-expression"
#pragma clang diagnostic ignored "-Wmissing-variable-declarations"
#pragma clang diagnostic ignored "-Wreserved-identifier"

__AFL_COVERAGE();
__AFL_COVERAGE_START_OFF();

namespace {

// Then AFL++ starts a fresh process from the fork server: a slow leak, were there one, would not
// build up without end.
constexpr unsigned Inputs_Per_Process = 10000;

constinit bool fork_server_started = false;

void Count_Coverage() { __AFL_COVERAGE_ON(); }

// AFL++ reads the outcome from the coverage map and from an abort.
void Stop_Counting(int) { __AFL_COVERAGE_OFF(); }

}  // namespace

// Outside any unnamed namespace: the macros declare AFL's entry points in the function's scope,
// where they must have external linkage.
namespace fuzz {

bool Next_Afl_Input() {
  if (!fork_server_started) {
    fork_server_started = true;
    __AFL_INIT();
  }
  return __AFL_LOOP(Inputs_Per_Process) != 0;
}

}  // namespace fuzz

#pragma clang diagnostic pop

int main() { fuzz::Run_Per_Input({fuzz::Next_Afl_Input, Count_Coverage, Stop_Counting}); }
