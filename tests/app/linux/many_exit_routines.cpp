// Preloaded into quimbel by the fault-signal test (LD_PRELOAD): registers many empty exit routines,
// so that the C library's exit, which holds the lock of its list of exit routines while it runs
// them, lasts long enough for a signal sent from outside to land in it. The program's own
// behaviour is unchanged: the routines do nothing.
#include <cstdlib>

namespace {

// About 0.1 ms of exit on a present-day x86-64 machine: a window a sender hits often.
constexpr int Exit_Routines = 20000;

extern "C" void Do_Nothing_At_Exit() {}

[[gnu::constructor]] void Register_Exit_Routines() {
  for (int routine = 0; routine < Exit_Routines; ++routine) static_cast<void>(std::atexit(Do_Nothing_At_Exit));
}

}  // namespace
