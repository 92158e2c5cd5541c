// The life of the process: start-up in its fixed order, the main procedure once, finalisation, exit.
//
//   int main() { app::Run_Process(app::quimbel); }
#pragma once

namespace app {

// Sets up the stack, the fault handler, the registry and the console, runs main_procedure once
// on the 32 MiB stack, finalises and exits with status 0. An occurrence that nothing handles ends
// the process through the top-level handling instead, with status 1.
[[noreturn]] void Run_Process(void (*main_procedure)());

}  // namespace app
