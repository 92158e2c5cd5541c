// Linked into the tests whose occurrences may reach the top level: there, as in the program, an
// occurrence that no region takes is reported and ends the process (the program sets this up at
// start-up, which these tests do not run).
#include "errors/region/handled_region.h"
#include "errors/top_level/unhandled_exception.h"

namespace {

[[maybe_unused]] const bool top_level_handling_installed = [] {
  errors::Set_Unhandled_Occurrence_Handling(errors::Unhandled_Exception_Terminate);
  return true;
}();

}  // namespace
