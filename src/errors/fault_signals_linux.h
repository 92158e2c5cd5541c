// Which fault code stands for a signal that a processor fault made the Linux kernel send.
//
//   const Fault_Code code = Fault_Code_Of_Signal(SIGFPE, FPE_INTDIV, false);
//   // Fault_Code::Integer_Divide_By_Zero
#pragma once

#include "errors/fault_codes.h"

namespace errors {

// The fault code of a signal with its si_code. in_stack_guard tells whether the failing address
// lies in the guard area below the stack; it counts only for SIGSEGV. A signal that a process
// sent (si_code of 0 or below) is no fault and has no code of its own.
Fault_Code Fault_Code_Of_Signal(int signal, int si_code, bool in_stack_guard);

}  // namespace errors
