#include "errors/unhandled_exception.h"

#include <cstdio>
#include <cstdlib>

#include "errors/finalisation.h"
#include "errors/handled_region.h"
#include "errors/standard_identities.h"

namespace errors {
namespace {

constexpr char Line_Terminator[] = "\n";

// The status of a process that an unhandled occurrence ends.
constexpr int Unhandled_Exit_Status = 1;

// The occurrence being reported; a record of its own, so that nothing raised later changes it.
constinit Occurrence reported_occurrence;

bool Is_Abort_Identity(const Occurrence& occurrence) {
  return occurrence.Id != nullptr && occurrence.Id->Name().starts_with('_');
}

}  // namespace

void To_Stderr(std::string_view text) {
  for (const char c : text) {
    if (c == '\r') continue;
    static_cast<void>(std::fputc(static_cast<unsigned char>(c), stderr));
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

void Unhandled_Exception_Terminate() {
  Save_Occurrence(reported_occurrence, Current_Occurrence());
  // An occurrence that escapes finalisation here would come back to this function and replace
  // the copy; so the region takes everything, the abort signal too, which the catch-all leaves.
  Handled_Region<Others, &ABORT_SIGNAL>([] { Finalize(); }, [] {});
  Write_Report(reported_occurrence);
  std::exit(Unhandled_Exit_Status);  // the runtime's exit: its exit routines, every stream flushed
}

}  // namespace errors
