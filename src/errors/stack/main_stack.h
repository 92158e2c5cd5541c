// The 32 MiB stack on which the main procedure and its recursion run. Each platform has one unit
// that owns it: where it lies, the guard below it, putting that guard back, and moving onto it.
// The fault handler, which must tell its overflow from other faults, asks that unit too.
//
//   if (!Reserve_Main_Stack()) ...   // at start-up, after the fault handler: raise Main_Stack_Refusal
//   Run_On_Main_Stack(main_procedure);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace errors {

// 32 MiB, the main thread's stack that the Windows program's header reserves, on every platform:
// the recursion's depth follows from it. Written here only: the Windows link
// (src/CMakeLists.txt), the valgrind launcher (.ci/) and the benchmarks (bench/) read this line.
inline constexpr std::size_t Main_Stack_Size = 33554432;

// Arranges for a stack of Main_Stack_Size bytes, committed a page at a time as it is used, and
// learns where it ends; called at start-up once the fault handler, whose own stack has no
// fallback, has had its memory, so that a mapping never takes what that stack needs. False when no
// such stack can be had and the program must not start: the caller raises STORAGE_ERROR with
// Main_Stack_Refusal. The stack's owner raises nothing itself, so it needs nothing of the regions.
[[nodiscard]] bool Reserve_Main_Stack();

// The message of that refusal.
inline constexpr std::string_view Main_Stack_Refusal = "main stack not reserved: no memory for its mapping";

// Runs body on that stack, on the calling thread. No handled region may be open around the call:
// a raise must not cross from one stack to the other.
void Run_On_Main_Stack(void (*body)());

// The size of a memory page, as the system gives it (the fault handler's probe reads the next page).
std::uintptr_t Page_Size();

}  // namespace errors
