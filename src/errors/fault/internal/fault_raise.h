// Raising the occurrence of a processor fault, at the point of the fault; the platform's fault
// handler calls it on the thread that faulted, once it has the fault's code.
//
//   Raise_Fault(Fault_Code::Access_Violation, failing_address);
#pragma once

#include <cstdint>

#include "errors/fault/internal/fault_codes.h"

namespace errors {

// Raises the identity and message that the fault's code selects, probing first when the code
// asks for it. Every way out clears the probe mark.
[[noreturn]] void Raise_Fault(Fault_Code code, std::uintptr_t failing_address);

// True only while Raise_Fault reads the page above a failing address.
bool Probing_After_Fault();

}  // namespace errors
