// What the Windows fault handler does to the faulting thread's processor state, and how it is
// installed: per architecture, chosen with the platform's files.
#pragma once

#include <windows.h>

#include <cstdint>

namespace errors {

// The stack pointer of the code that faulted.
std::uintptr_t Faulting_Stack_Pointer(const CONTEXT& context);

// Has the thread resume in routine as if the faulting instruction had called it, with its stack
// just below stack_top. With the fault point as the return address when return_address is true;
// otherwise that word is left as it is, since it may still be the dispatcher's. Clears the
// alignment-check flag, which a misalignment trap leaves set and the raise path would trip again.
void Resume_As_Called(CONTEXT& context, void (*routine)(), std::uintptr_t stack_top, bool return_address);

// Takes a fault: keeps it and has the thread resume in its raise. Every exception that reaches it
// is taken.
LONG WINAPI On_Fault(EXCEPTION_POINTERS* fault);

// Takes only the processor faults that the fault table lists, and leaves every other exception
// to the platform's own dispatch.
LONG WINAPI On_Listed_Fault(EXCEPTION_POINTERS* fault);

// Hands On_Fault or On_Listed_Fault to the platform, once.
void Install_Fault_Filters();

}  // namespace errors
