#include "errors/handled_region.h"

#include "errors/sanitizer_support.h"
#include "errors/unhandled_exception.h"

namespace errors {

constinit Region_Record* Innermost_Region = nullptr;

void Propagate() {
  Region_Record* const region = Innermost_Region;
  if (region == nullptr) Unhandled_Exception_Terminate();
  Innermost_Region = region->enclosing;  // closed before its handler runs
  Forget_Abandoned_Frames(region);
  Restore_Region_Context(region->platform);
  __builtin_longjmp(region->resume, 1);
}

}  // namespace errors
