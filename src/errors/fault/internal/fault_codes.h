// The processor faults that the fault handler knows, by their fault codes, and what it raises for each.
//
//   const Fault_Response response = Response_To_Fault(Fault_Code::Integer_Divide_By_Zero, 0, false);
//   // response.identity == &CONSTRAINT_ERROR, response.message == "EXCEPTION_INT_DIVIDE_BY_ZERO"
#pragma once

#include <cstdint>

#include "errors/identity/error_identity.h"

namespace errors {

// Fault codes as the Windows fault record carries them; the Linux handler translates its signals
// into them, so that one table serves both. Any other value stands for a fault of no listed kind.
enum class Fault_Code : std::uint32_t {
  Datatype_Misalignment = 0x80000002,
  Single_Step = 0x80000004,
  Access_Violation = 0xC0000005,
  Noncontinuable_Exception = 0xC0000025,
  Invalid_Disposition = 0xC0000026,
  Array_Bounds_Exceeded = 0xC000008C,
  Float_Denormal_Operand = 0xC000008D,
  Float_Divide_By_Zero = 0xC000008E,
  Float_Inexact_Result = 0xC000008F,
  Float_Invalid_Operation = 0xC0000090,
  Float_Overflow = 0xC0000091,
  Float_Stack_Check = 0xC0000092,
  Float_Underflow = 0xC0000093,
  Integer_Divide_By_Zero = 0xC0000094,
  Integer_Overflow = 0xC0000095,
  Privileged_Instruction = 0xC0000096,
  Stack_Overflow = 0xC00000FD,
  // A customer code (bit 29 set), never a platform's: a signal that no listed fault stands for.
  Unmatched_Signal = 0xE0000001,
};

// What the fault handler does about one fault.
struct Fault_Response {
  const Error_Identity* identity;
  const char* message;
  // Read one byte a page above the failing address (with the probe mark set) before raising;
  // a fault of that read comes back to the handler as an access violation with the mark set.
  bool probe;
};

// True for the codes that the table lists (an access violation among them), false for every
// other code: an exception that is no such processor fault (a breakpoint, a debugger's message, a
// C runtime's own) is not the fault handler's to take where the platform would see it first.
bool Is_Listed_Fault(Fault_Code code);

// The response to a fault; failing_address and probe_mark count only for an access violation.
Fault_Response Response_To_Fault(Fault_Code code, std::uintptr_t failing_address, bool probe_mark);

}  // namespace errors
