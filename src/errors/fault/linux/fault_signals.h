// Which fault code stands for a signal that a processor fault made the Linux kernel send.
//
//   const Fault_Code code = Fault_Code_Of_Signal(SIGFPE, FPE_INTDIV, false);
//   // Fault_Code::Integer_Divide_By_Zero
#pragma once

#include "errors/fault/internal/fault_codes.h"

namespace errors {

// The fault code of a signal with its si_code. stack_overflow tells whether the fault is the main
// stack's overflow, as the stack's owner decides it; it counts only for SIGSEGV. A signal that a
// process sent (si_code of 0 or below) is no fault and has no code of its own.
Fault_Code Fault_Code_Of_Signal(int signal, int si_code, bool stack_overflow);

}  // namespace errors
