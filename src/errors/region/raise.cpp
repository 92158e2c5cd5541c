/*
 * Fills the current occurrence, then calls Propagate, which jumps to the innermost open region and
 * never comes back. The occurrence must be complete before that jump, because the region's handler
 * is chosen by its Id. Check failures take their identity and reason from the kind's table entry
 * first.
 */
#include "errors/region/raise.h"

#include "base/sanitizer_support.h"
#include "errors/occurrence/location_message.h"
#include "errors/region/handled_region.h"

namespace errors {

void Raise_Exception(const Error_Identity& identity, std::string_view message) {
  Set_Occurrence(Current_Occurrence(), &identity, message);
  Propagate();
}

void Raise_Exception_If_Given(const Error_Identity* identity, std::string_view message) {
  if (identity != nullptr) Raise_Exception(*identity, message);
}

void Raise_With_Location_And_Msg(const Error_Identity& identity, const char* file, Integer line,
                                 const char* reason) {
  Set_Exception_C_Msg(&identity, file, line, reason);
  Propagate();
}

void Raise_Check_Failure(Check_Kind kind, const char* file, Integer line) {
  const Check_Kind_Info& info = Check_Kind_Of(kind);
  Raise_With_Location_And_Msg(*info.identity, file, line, info.reason);
}

void Raise_From_Signal_Handler(const Error_Identity& identity, const char* text) {
  // The signal may have come in the middle of a region's opening or closing.
  Settle_Interrupted_Chain();
  // The view measures text up to its terminating zero, so text must not be null.
  Set_Occurrence(Current_Occurrence(), &identity, std::string_view{text});
  base::Forget_Stack_After_Fault();
  Propagate();
}

void Reraise_Occurrence(const Occurrence& occurrence) {
  // A null Id must not reach Propagate: a handler for Others reads through it.
  if (occurrence.Id == nullptr) return;
  Save_Occurrence(Current_Occurrence(), occurrence);
  Propagate();
}

}  // namespace errors
