// Preloaded into quimbel by the fault-signal test (LD_PRELOAD): registers many empty exit routines,
// so that the C library's exit, which holds the lock of its list of exit routines while it runs
// them, lasts long enough for a signal sent from outside to land in it. The program's own
// behaviour is unchanged: the routines do nothing.
//
// The routines' list lives in blocks that the C library allocates and its exit frees. A signal
// that lands inside the allocator (the program's one allocation once its handler is in: standard
// input's buffer, at the first read) leaves the heap half-updated, the top-level handling's exit
// then frees those blocks, and the allocator aborts the process. The program alone frees nothing
// at exit; so that the test keeps to what the program does, standard input gets its buffer here.
#include <cstdio>
#include <cstdlib>

namespace {

// About 0.1 ms of exit on a present-day x86-64 machine: a window a sender hits often.
constexpr int Exit_Routines = 20000;

extern "C" void Do_Nothing_At_Exit() {}

char standard_input_buffer[BUFSIZ];

[[gnu::constructor]] void Register_Exit_Routines() {
  for (int routine = 0; routine < Exit_Routines; ++routine) static_cast<void>(std::atexit(Do_Nothing_At_Exit));
  static_cast<void>(std::setvbuf(stdin, standard_input_buffer, _IOFBF, sizeof standard_input_buffer));
}

}  // namespace
