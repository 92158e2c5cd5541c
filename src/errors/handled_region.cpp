#include "errors/handled_region.h"

#include "errors/sanitizer_support.h"
#include "errors/unhandled_exception.h"

namespace errors {

constinit Region_Record* Innermost_Region = nullptr;
constinit Open_Runs Runs{};

namespace {

// The region that the last raise resumed: the one whose handler decides next.
constinit const Region_Record* resumed_region = nullptr;

}  // namespace

void Propagate() {
  Region_Record* const region = Innermost_Region;
  if (region == nullptr) Unhandled_Exception_Terminate();
  Close_Region(*region);  // closed before its handler runs
  resumed_region = region;
  Forget_Abandoned_Frames(region);
  Restore_Region_Context(region->platform);
  __builtin_longjmp(region->resume, 1);
}

void Pass_On_Declined() {
  // Inside a region that does not start its run lies the rest of that run, which is held while
  // the chain has no more runs than are kept: its regions close together.
  if (!Starts_Run(*resumed_region) && Runs.count <= Open_Runs::Held) Innermost_Region = Runs.around[--Runs.count];
  Propagate();
}

}  // namespace errors
