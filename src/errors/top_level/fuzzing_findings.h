// What a fuzzer of the whole program counts as a finding: a report that no standard input can
// cause. In a build configured with QUIMBEL_FAULTS_ABORT such a report, a processor fault other
// than stack exhaustion, and an end at once (during the top-level handling or the normal end's exit)
// all end in abort(), so that the fuzzer records a crash; every other build reports them as usual,
// with status 1.
//
//   Is_Finding(&DATA_ERROR, "a-tigeau:61")                         // false: input "5x" gives it
//   Is_Finding(&CONSTRAINT_ERROR, "EXCEPTION_INT_DIVIDE_BY_ZERO")  // true: a fault
#pragma once

#include <string_view>

#include "errors/identity/error_identity.h"

namespace errors {

// True when no standard input makes the program report this identity with this message.
bool Is_Finding(const Error_Identity* identity, std::string_view message);

// True in a build whose findings end in abort().
bool Findings_Abort();

// Ends the process by abort() when findings abort and this report or fault is one.
void Abort_On_Finding(const Error_Identity* identity, std::string_view message);

// Ends the process by abort() when findings abort: whatever ends the top-level handling early
// (a fault while it runs, a raise that escapes it), or the normal end's exit, is no input's doing.
void Abort_On_Early_End();

}  // namespace errors
