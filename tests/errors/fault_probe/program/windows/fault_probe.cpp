// A test program that starts up as quimbel.exe does, then causes one real processor fault (or a
// short sequence of them), or overruns a buffer on its stack, as its argument names, and shows
// what came of it: what a region took on standard output, or the report on standard error and
// status 1; the overrun ends the process at once with status 0xC0000409.
//
//   fault_probe.exe illegal-instruction   # stderr "\r\nraised PROGRAM_ERROR : unhandled signal\r\n", status 1
//
// The faults are written per architecture so that the compiler does not see them coming
// (program/faults.h).
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "app/process_entry.h"
#include "console/text_io.h"
#include "errors/fault_probe/program/faults.h"
#include "errors/fault_probe/program/probe_requests.h"
#include "errors/fault_probe/program/taken_occurrence.h"
#include "errors/identity/standard_identities.h"
#include "errors/occurrence/occurrence.h"
#include "errors/region/handled_region.h"

namespace {

using fault_probe::Request;
using fault_probe::Take_In_Catch_All;

// Each level opens a region, as every activation of the factorial does, and none takes the overflow.
[[gnu::noinline]] int Recurse_In_Regions(int depth) {
  return errors::Handled_Region<&errors::CONSTRAINT_ERROR>([depth] { return Recurse_In_Regions(depth + 1) + 1; },
                                                           [] { return 0; });
}

// Writes length bytes into a buffer of 16 on this frame: the stack protector's check, on return,
// finds its guard overwritten. The length is volatile, so that the compiler cannot see the overrun.
[[gnu::noinline]] void Overrun_Stack_Buffer(std::size_t length) {
  char buffer[16];
  volatile char* const bytes = buffer;
  for (std::size_t i = 0; i < length; ++i) bytes[i] = 'x';
}

volatile std::size_t overrun_length = 64;

constexpr Request Requests[] = {
    {"null-read", [] { Read_Byte_At(0); }},
    {"integer-divide-by-zero", [] { Divide(1, 0); }},
    // No row of the fault table: left by a handler for listed faults to the last-chance one.
    {"illegal-instruction", [] { Execute_Illegal_Instruction(); }},
    {"stack-overflow-twice",
     [] {
       Take_In_Catch_All([] { Recurse_In_Regions(0); });
       Recurse_In_Regions(0);
     }},
    {"stack-buffer-overrun",
     [] {
       Overrun_Stack_Buffer(overrun_length);
       console::Put_Line("returned");
     }},
};

}  // namespace

int main(int argc, char** argv) { fault_probe::Run_Requested(argc, argv, Requests); }
