/*
 * Turns a fault code into the identity and message to raise, and tells whether the caller must
 * first probe memory. Codes with a fixed answer come from a linear search of one constant table,
 * while an access violation is judged by its address and the probe mark. Nothing here keeps state:
 * the caller owns the mark and passes it in, so the same access violation can get a different
 * answer on the second pass.
 */
#include "errors/fault/internal/fault_codes.h"

#include <algorithm>
#include <iterator>

#include "errors/identity/standard_identities.h"

namespace errors {
namespace {

struct Fault_Row {
  Fault_Code code;
  const Error_Identity* identity;
  const char* message;
};

// Every code with a fixed identity and message; the access violation is decided by the probe.
constexpr Fault_Row Fault_Rows[] = {
    {Fault_Code::Datatype_Misalignment, &CONSTRAINT_ERROR, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {Fault_Code::Single_Step, &PROGRAM_ERROR, "EXCEPTION_SINGLE_STEP"},
    {Fault_Code::Noncontinuable_Exception, &PROGRAM_ERROR, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {Fault_Code::Invalid_Disposition, &PROGRAM_ERROR, "EXCEPTION_INVALID_DISPOSITION"},
    {Fault_Code::Array_Bounds_Exceeded, &CONSTRAINT_ERROR, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {Fault_Code::Float_Denormal_Operand, &CONSTRAINT_ERROR, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {Fault_Code::Float_Divide_By_Zero, &CONSTRAINT_ERROR, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {Fault_Code::Float_Invalid_Operation, &CONSTRAINT_ERROR, "EXCEPTION_FLT_INVALID_OPERATION"},
    {Fault_Code::Float_Overflow, &CONSTRAINT_ERROR, "EXCEPTION_FLT_OVERFLOW"},
    {Fault_Code::Float_Stack_Check, &PROGRAM_ERROR, "EXCEPTION_FLT_STACK_CHECK"},
    {Fault_Code::Float_Underflow, &CONSTRAINT_ERROR, "EXCEPTION_FLT_UNDERFLOW"},
    {Fault_Code::Integer_Divide_By_Zero, &CONSTRAINT_ERROR, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {Fault_Code::Integer_Overflow, &CONSTRAINT_ERROR, "EXCEPTION_INT_OVERFLOW"},
    {Fault_Code::Privileged_Instruction, &PROGRAM_ERROR, "EXCEPTION_PRIV_INSTRUCTION"},
    {Fault_Code::Stack_Overflow, &STORAGE_ERROR, "EXCEPTION_STACK_OVERFLOW"},
};

constexpr Fault_Response Unlisted_Fault{&PROGRAM_ERROR, "unhandled signal", false};
constexpr Fault_Response Access_Violation_Error{&PROGRAM_ERROR, "EXCEPTION_ACCESS_VIOLATION", false};
// This identity is raised only if the probe's read returns; if the read faults, the handler comes
// back with the mark set and Access_Violation_Error is chosen instead.
constexpr Fault_Response Erroneous_Access_After_Probe{&STORAGE_ERROR, "stack overflow (or erroneous memory access)", true};

// Masks the low two bits, so only multiples of 4 pass as aligned: 0x1004 & 3 is 0, 0x1002 & 3 is
// 2.
constexpr std::uintptr_t Word_Alignment_Bits = 3;

Fault_Response Response_To_Access_Violation(std::uintptr_t failing_address, bool probe_mark) {
  // A misaligned address is no stack push; a fault while probing is the probe's own.
  if ((failing_address & Word_Alignment_Bits) != 0 || probe_mark) return Access_Violation_Error;
  return Erroneous_Access_After_Probe;
}

// Null when no row has the code, which includes Access_Violation; otherwise a pointer into the
// constant table, valid for the whole run.
const Fault_Row* Row_Of(Fault_Code code) {
  const auto* row = std::find_if(std::begin(Fault_Rows), std::end(Fault_Rows),
                                 [code](const Fault_Row& candidate) { return candidate.code == code; });
  return row == std::end(Fault_Rows) ? nullptr : row;
}

}  // namespace

// The access violation is tested apart because it has no row.
bool Is_Listed_Fault(Fault_Code code) { return code == Fault_Code::Access_Violation || Row_Of(code) != nullptr; }

Fault_Response Response_To_Fault(Fault_Code code, std::uintptr_t failing_address, bool probe_mark) {
  if (code == Fault_Code::Access_Violation) return Response_To_Access_Violation(failing_address, probe_mark);
  const Fault_Row* const row = Row_Of(code);
  // Float_Inexact_Result and Unmatched_Signal end here too, as they are enumerated but have no
  // row.
  if (row == nullptr) return Unlisted_Fault;
  return {row->identity, row->message, false};
}

}  // namespace errors
