#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "errors/fault/fault_handler.h"
#include "errors/fault/internal/fault_codes.h"
#include "errors/fault/internal/fault_raise.h"
#include "errors/fault/windows/fault_context.h"
#include "errors/stack/windows/stack_guard.h"

namespace errors {
namespace {

constinit bool installed = false;

// The fault being raised, kept by the filter for the raise routine that it resumes.
constinit volatile DWORD saved_code = 0;
constinit volatile std::uintptr_t saved_failing_address = 0;

// The raise runs here, not on the stack that faulted: an overflow leaves that one with about
// 2 KiB, and with no region open the raise goes on into the whole top-level handling
// (finalisation, the report's stdio writes, the exit).
constexpr std::size_t Fault_Stack_Size = 64 * 1024;
alignas(16) constinit char fault_stack[Fault_Stack_Size]{};

// Resumed by the filter, as if the faulting instruction had called it; leaves by the raise.
[[noreturn]] void Raise_Saved_Fault() {
  Raise_Fault(static_cast<Fault_Code>(saved_code), saved_failing_address);
}

// The failing address of an access violation: the record's second information word.
std::uintptr_t Failing_Address(const EXCEPTION_RECORD& record) {
  if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2) return 0;
  return record.ExceptionInformation[1];
}

bool On_Fault_Stack(std::uintptr_t stack_pointer) {
  const auto bottom = reinterpret_cast<std::uintptr_t>(fault_stack);
  return stack_pointer >= bottom && stack_pointer - bottom <= Fault_Stack_Size;
}

// Has the thread resume in Raise_Saved_Fault as if the faulting instruction had called it: at the
// top of the fault stack, with the fault point as the return address for a debugger's backtrace.
// A fault on that stack (the probe's read, or a fault while reporting) comes from a raise still in
// progress, whose frames (a region among them) must stay intact: the raise goes on just below the
// fault, and no return address is written there, since that word is the dispatcher's until the
// thread resumes.
void Resume_In_Raise(CONTEXT& context) {
  const std::uintptr_t stack_pointer = Faulting_Stack_Pointer(context);
  if (On_Fault_Stack(stack_pointer)) {
    Resume_As_Called(context, Raise_Saved_Fault, stack_pointer, false);
  } else {
    Resume_As_Called(context, Raise_Saved_Fault, reinterpret_cast<std::uintptr_t>(fault_stack + Fault_Stack_Size), true);
  }
}

}  // namespace

// Runs with the little stack that an overflow leaves, so it does nothing that needs more: no
// stdio, no large frame, and no raise from here (a jump out of the dispatcher's frames would
// leave the platform's exception state behind). It keeps the fault and lets the thread go on in
// the raise.
LONG WINAPI On_Fault(EXCEPTION_POINTERS* fault) {
  const EXCEPTION_RECORD& record = *fault->ExceptionRecord;
  saved_code = record.ExceptionCode;
  saved_failing_address = Failing_Address(record);
  if (record.ExceptionCode == EXCEPTION_STACK_OVERFLOW) Note_Stack_Guard_Spent();
  Resume_In_Raise(*fault->ContextRecord);
  return EXCEPTION_CONTINUE_EXECUTION;
}

LONG WINAPI On_Listed_Fault(EXCEPTION_POINTERS* fault) {
  if (!Is_Listed_Fault(static_cast<Fault_Code>(fault->ExceptionRecord->ExceptionCode))) return EXCEPTION_CONTINUE_SEARCH;
  return On_Fault(fault);
}

void Install_Fault_Handler() {
  if (installed) return;
  installed = true;
  Install_Fault_Filters();
}

}  // namespace errors
