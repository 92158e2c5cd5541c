/*
 * Maps a signal to a fault code by looking up its exact signal and si_code pair in a constant
 * table, then by fallback rules for SIGSEGV and SIGBUS. It keeps no state and allocates nothing,
 * so a signal handler can call it.
 */
#include "errors/fault/linux/fault_signals.h"

#include <signal.h>

#include <algorithm>
#include <iterator>

namespace errors {
namespace {

// Both numbers form the key, since Linux reuses si_code values between signals: BUS_ADRALN and
// FPE_INTDIV are both 1.
struct Signal_Row {
  int signal;
  int si_code;
  Fault_Code code;
};

// The signals whose si_code alone names the fault.
constexpr Signal_Row Signal_Rows[] = {
    {SIGBUS, BUS_ADRALN, Fault_Code::Datatype_Misalignment},
    {SIGTRAP, TRAP_TRACE, Fault_Code::Single_Step},
    {SIGFPE, FPE_INTDIV, Fault_Code::Integer_Divide_By_Zero},
    {SIGFPE, FPE_INTOVF, Fault_Code::Integer_Overflow},
    {SIGFPE, FPE_FLTDIV, Fault_Code::Float_Divide_By_Zero},
    {SIGFPE, FPE_FLTOVF, Fault_Code::Float_Overflow},
    {SIGFPE, FPE_FLTUND, Fault_Code::Float_Underflow},
    {SIGFPE, FPE_FLTRES, Fault_Code::Float_Inexact_Result},
    {SIGFPE, FPE_FLTINV, Fault_Code::Float_Invalid_Operation},
    {SIGFPE, FPE_FLTSUB, Fault_Code::Array_Bounds_Exceeded},
    {SIGILL, ILL_PRVOPC, Fault_Code::Privileged_Instruction},
};

}  // namespace

Fault_Code Fault_Code_Of_Signal(int signal, int si_code, bool stack_overflow) {
  // kill, raise, sigqueue and tgkill give codes of 0 and below, and no failing address.
  if (si_code <= 0) return Fault_Code::Unmatched_Signal;
  const auto* row = std::find_if(std::begin(Signal_Rows), std::end(Signal_Rows), [=](const Signal_Row& candidate) {
    return candidate.signal == signal && candidate.si_code == si_code;
  });
  if (row != std::end(Signal_Rows)) return row->code;
  if (signal == SIGSEGV) return stack_overflow ? Fault_Code::Stack_Overflow : Fault_Code::Access_Violation;
  // Must follow the table lookup: BUS_ADRALN has already left as Datatype_Misalignment, so only
  // other bus errors arrive here.
  if (signal == SIGBUS) return Fault_Code::Access_Violation;
  return Fault_Code::Unmatched_Signal;
}

}  // namespace errors
