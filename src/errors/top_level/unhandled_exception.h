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

// True from the moment the top-level handling begins. It runs once: whatever would begin it again
// (a fault or a signal while it runs) ends the process with End_During_Top_Level_Handling.
bool Top_Level_Handling_Begun();

// Ends the process with status 1 at once: no finalisation, no report, no exit processing.
[[noreturn]] void End_During_Top_Level_Handling();

// Writes text on standard error one character at a time, skipping carriage returns; a failed
// write loses that character and nothing else.
void To_Stderr(std::string_view text);

// The report of an occurrence: LF, "raised NAME : message" (no " : " for an empty message), LF;
// for an identity whose name begins with '_', LF, the abort text, LF.
void Write_Report(const Occurrence& occurrence);

}  // namespace errors
