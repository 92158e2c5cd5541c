// The top-level handling of an occurrence that no open region takes: finalise, report, exit 1.
#pragma once

#include <string_view>

#include "errors/occurrence/occurrence.h"

namespace errors {

// Copies the current occurrence, finalises once, writes the report on standard error, exits with 1.
[[noreturn]] void Unhandled_Exception_Terminate();

// The same up to the exit: the copy, the finalisation and the report. In a build whose findings
// abort, a report that no input causes ends here in abort().
void Report_Unhandled_Occurrence();

// Lets the top-level handling begin again, and the finalisation with it: for a harness that runs
// the dialogue once per input, in one process, before each input.
void Rearm_Top_Level_Handling();

// The normal end's exit with status, through the runtime's exit (its exit routines, every stream
// flushed). The top-level handling is closed first: the runtime's exit is not re-entrant (it holds
// the lock of its list of exit routines while it runs them), so a fault or a raise from here on
// must not begin the handling, whose own exit would wait on that lock for ever.
[[noreturn]] void Exit_After_Normal_End(int status);

// True from the moment the top-level handling begins, or the normal end's exit does. The handling
// runs once and never during that exit: whatever would begin it then (a fault, a signal, a raise)
// ends the process with End_At_Once.
bool Top_Level_Handling_Closed();

// Ends the process with status 1 at once: no finalisation, no report, no exit processing; what was
// written stays written (standard output and standard error are unbuffered).
[[noreturn]] void End_At_Once();

// Writes text on standard error one character at a time, skipping carriage returns; a failed
// write loses that character and nothing else.
void To_Stderr(std::string_view text);

// The report of an occurrence: LF, "raised NAME : message" (no " : " for an empty message), LF;
// for an identity whose name begins with '_', LF, the abort text, LF.
void Write_Report(const Occurrence& occurrence);

}  // namespace errors
