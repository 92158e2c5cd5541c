// The stack protector's guard and failure routine on Windows, and the process's entry point,
// which makes the guard before anything else runs. The compiler's -fstack-protector-strong checks
// each guarded frame against __stack_chk_guard on return and calls __stack_chk_fail when the
// frame's copy was overwritten. MinGW-w64 has both in libssp, whose guard comes from ADVAPI32.dll;
// these take theirs from KERNEL32.dll alone, as the platform's own compiler makes its cookie.
// (On Linux the C library has both, and its loader makes the guard.)
//
// Nothing here is guarded: it runs before the guard is made, or once a frame is known bad.
#include <windows.h>

#include <cstdint>

extern "C" {

// The C runtime's start, which runs the runtime's own start-up, then main.
int mainCRTStartup();

// Read by every guarded frame; zero until the entry point below has made it.
constinit std::uintptr_t __stack_chk_guard = 0;

[[noreturn]] void __stack_chk_fail();

// The entry point that the executable's header names (the link's -e), by one symbol name on 32-bit
// and 64-bit alike, whose C names differ by a leading underscore.
[[noreturn]] void Quimbel_Process_Start() __asm__("quimbel_process_start");

}  // extern "C"

namespace {

// The status of a process ended for an overrun stack buffer, as Windows gives it to one.
constexpr UINT Stack_Buffer_Overrun = 0xC0000409;

constexpr unsigned Word_Bits = sizeof(std::uintptr_t) * 8;

// Folds a source into the guard, turned first so that sources whose changing bits lie alike (the
// process and thread ids, the low words of the clocks) do not cancel out. A 32-bit guard takes
// both halves of a 64-bit source.
__attribute__((no_stack_protector)) std::uintptr_t Fold(std::uintptr_t guard, std::uint64_t source) {
  const std::uintptr_t turned = (guard << 13) | (guard >> (Word_Bits - 13));
  return turned ^ static_cast<std::uintptr_t>(source) ^ static_cast<std::uintptr_t>(source >> 32);
}

__attribute__((no_stack_protector)) std::uint64_t Quad(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

// What differs from one process to the next and is hard to foretell from outside it: the time,
// the process's and thread's ids, the tick count and the performance counter.
__attribute__((no_stack_protector)) std::uintptr_t Made_Guard() {
  FILETIME time{};
  GetSystemTimeAsFileTime(&time);
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  std::uintptr_t guard = Fold(0, Quad(time.dwHighDateTime, time.dwLowDateTime));
  guard = Fold(guard, GetCurrentProcessId());
  guard = Fold(guard, GetCurrentThreadId());
  guard = Fold(guard, GetTickCount());
  guard = Fold(guard, static_cast<std::uint64_t>(counter.QuadPart));
  // A guard of zero is what an overrun of zeros would write.
  return guard != 0 ? guard : static_cast<std::uintptr_t>(0x2B992DDFA232ULL);
}

}  // namespace

// At once: no report, no finalisation, nothing more read or written; the frame's return address
// may be an attacker's, and so may anything the program would run on the way out.
__attribute__((no_stack_protector)) void __stack_chk_fail() {
  for (;;) TerminateProcess(GetCurrentProcess(), Stack_Buffer_Overrun);
}

__attribute__((no_stack_protector)) void Quimbel_Process_Start() {
  __stack_chk_guard = Made_Guard();
  // The runtime's start ends the process itself, with exit's status; its own return would be one.
  ExitProcess(static_cast<UINT>(mainCRTStartup()));
}
