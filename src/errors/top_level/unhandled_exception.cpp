#include "errors/top_level/unhandled_exception.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "base/retried_stdio.h"
#include "errors/identity/standard_identities.h"
#include "errors/region/handled_region.h"
#include "errors/top_level/finalisation.h"
#include "errors/top_level/fuzzing_findings.h"

namespace errors {
namespace {

constexpr char Line_Terminator[] = "\n";
constexpr char Report_Prefix[] = "raised ";
constexpr char Report_Separator[] = " : ";
constexpr char Abort_Report[] = "Execution terminated by abort of environment task";

// The status of a process that an unhandled occurrence ends.
constexpr int Unhandled_Exit_Status = 1;

// The occurrence being reported; a record of its own, so that nothing raised later changes it.
constinit Occurrence reported_occurrence;

// Set when the handling begins or the normal end's exit does; read by the fault handler, which may
// interrupt either anywhere.
constinit volatile std::sig_atomic_t top_level_handling_closed = 0;

bool Is_Abort_Identity(const Occurrence& occurrence) {
  return occurrence.Id != nullptr && occurrence.Id->Name().starts_with('_');
}

}  // namespace

void Exit_After_Normal_End(int status) {
  top_level_handling_closed = 1;
  std::exit(status);  // the runtime's exit: its exit routines, every stream flushed
}

bool Top_Level_Handling_Closed() { return top_level_handling_closed != 0; }

// The status is that of an unhandled occurrence, during the exit of a normal end too: the process
// did not end as the dialogue meant it to.
void End_At_Once() {
  Abort_On_Early_End();
  std::_Exit(Unhandled_Exit_Status);
}

void To_Stderr(std::string_view text) {
  for (const char c : text) {
    if (c == '\r') continue;
    static_cast<void>(base::Write_Char(static_cast<unsigned char>(c), stderr));
  }
}

void Write_Report(const Occurrence& occurrence) {
  To_Stderr(Line_Terminator);
  if (Is_Abort_Identity(occurrence)) {
    To_Stderr(Abort_Report);
  } else {
    To_Stderr(Report_Prefix);
    To_Stderr(Exception_Name(occurrence));
    if (occurrence.Msg_Length > 0) {
      To_Stderr(Report_Separator);
      To_Stderr(Exception_Message(occurrence));
    }
  }
  To_Stderr(Line_Terminator);
}

void Report_Unhandled_Occurrence() {
  if (Top_Level_Handling_Closed()) End_At_Once();
  top_level_handling_closed = 1;
  Save_Occurrence(reported_occurrence, Current_Occurrence());
  // An occurrence that escapes finalisation here would come back to this function and replace
  // the copy; so the region takes everything, the abort signal too, which the catch-all leaves.
  Handled_Region<Others, &ABORT_SIGNAL>([] { Finalize(); }, [] {});
  Write_Report(reported_occurrence);
  Abort_On_Finding(reported_occurrence.Id, Exception_Message(reported_occurrence));
}

void Unhandled_Exception_Terminate() {
  Report_Unhandled_Occurrence();
  std::exit(Unhandled_Exit_Status);  // the runtime's exit: its exit routines, every stream flushed
}

void Rearm_Top_Level_Handling() {
  top_level_handling_closed = 0;
  Rearm_Finalisation();
}

}  // namespace errors
