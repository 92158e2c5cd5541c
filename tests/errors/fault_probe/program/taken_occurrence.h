// What a fault probe's request shows when a region takes the fault's occurrence: one line on
// standard output, "took NAME : message".
#pragma once

#include "console/text_io.h"
#include "errors/occurrence/occurrence.h"
#include "errors/region/handled_region.h"

namespace fault_probe {

inline void Show_Taken_Occurrence() {
  const errors::Occurrence& occurrence = errors::Current_Occurrence();
  console::Put("took ");
  console::Put(errors::Exception_Name(occurrence));
  console::Put(" : ");
  console::Put_Line(errors::Exception_Message(occurrence));
}

// Runs fault in a region that takes every identity, and shows what it took.
template <typename Fault>
void Take_In_Catch_All(Fault fault) {
  errors::Handled_Region<errors::Others>(fault, [] { Show_Taken_Occurrence(); });
}

}  // namespace fault_probe
