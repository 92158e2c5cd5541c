// quimbel for AFL++, with its fork server deferred until the process is set up: the stack is
// mapped, the fault handler installed, the identities registered and the console files open.
// Each input then costs a fork and the dialogue alone. The fork server keeps the process as it is
// at that point, and nothing of the start-up depends on the input: the console start-up only
// tells what kind of file standard input is, and AFL gives every input through the same file.
//
// Persistent mode (many inputs in one process) would not be sound: the dialogue runs once per
// process and ends it by exit, with the registration, the finalisation and the console files'
// counters behind it.
#include "app/process_entry.h"
#include "app/quimbel.h"

#ifndef __AFL_HAVE_MANUAL_CONTROL
#error "fuzz/afl_main.cpp is built by afl-clang-fast++ only"
#endif

// Outside any unnamed namespace: the macro declares AFL's entry point in the function's scope,
// where it must have external linkage.
namespace fuzz {

// Runs on the program's own stack, as the main procedure does.
void Fork_Server_Then_Quimbel() {
  // The macro of afl-clang-fast++ casts as C does.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wold-style-cast"
  __AFL_INIT();
#pragma clang diagnostic pop
  app::quimbel();
}

}  // namespace fuzz

int main() { app::Run_Process(fuzz::Fork_Server_Then_Quimbel); }
