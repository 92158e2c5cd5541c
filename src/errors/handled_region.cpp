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

void Open_Region_Out_Of_Line(Region_Record& record) { Open_Region(record); }

void Close_Innermost_Region() { Close_Region(*Innermost_Region); }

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
  // The regions on the way are closed together. The top-level handling of an occurrence that no
  // region takes then runs in the outermost region's frame, with the stack below it free again.
  if (!Starts_Run(*resumed_region) && Runs.count <= Open_Runs::Held) Innermost_Region = Runs.start[Runs.count - 1];
  Propagate();
}

}  // namespace errors
