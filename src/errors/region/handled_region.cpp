#include "errors/region/handled_region.h"

#include <cstdlib>

#include "base/sanitizer_support.h"

namespace errors {

constinit Region_Record* Innermost_Region = nullptr;
constinit Open_Runs Open_Runs_Of_Like_Regions{};

namespace {

// The region that the last raise resumed: the one whose handler decides next.
constinit const Region_Record* resumed_region = nullptr;

[[noreturn]] void End_Without_Handling() { std::_Exit(1); }

constinit Unhandled_Occurrence_Handling unhandled_occurrence_handling = End_Without_Handling;

}  // namespace

void Set_Unhandled_Occurrence_Handling(Unhandled_Occurrence_Handling handling) {
  unhandled_occurrence_handling = handling;
}

void Open_Region_Out_Of_Line(Region_Record& record) { Open_Region(record); }

void Close_Innermost_Region() { Close_Region(*Innermost_Region); }

void Propagate() {
  Region_Record* const region = Innermost_Region;
  if (region == nullptr) {
    unhandled_occurrence_handling();
    End_Without_Handling();  // the handling never returns; should it, nothing else may run
  }
  Close_Region(*region);  // closed before its handler runs
  resumed_region = region;
  base::Forget_Abandoned_Frames(region);
  Restore_Region_Context(region->platform);
  __builtin_longjmp(region->resume, 1);
}

void Pass_On_Declined() {
  // The regions on the way are closed together. The top-level handling of an occurrence that no
  // region takes then runs in the outermost region's frame, with the stack below it free again.
  const Open_Runs& runs = Open_Runs_Of_Like_Regions;
  if (!Starts_Run(*resumed_region) && runs.count <= Open_Runs::Held) Innermost_Region = runs.start[runs.count - 1];
  Propagate();
}

}  // namespace errors
