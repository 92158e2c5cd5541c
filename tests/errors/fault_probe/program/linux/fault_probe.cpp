// A test program that starts up as quimbel does, then causes one real processor fault (or a short
// sequence of them) named by its argument, and shows what came of it: what a region took on
// standard output, or the report on standard error and status 1.
//
//   fault_probe null-read      # stderr "\nraised PROGRAM_ERROR : EXCEPTION_ACCESS_VIOLATION\n", status 1
//
// The faults are written per architecture so that neither the compiler nor a sanitizer sees them
// coming (program/faults.h).
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/process_entry.h"
#include "base/integer_types.h"
#include "console/standard_files.h"
#include "console/text_io.h"
#include "errors/fault/fault_handler.h"
#include "errors/fault/floating_point.h"
#include "errors/fault_probe/program/faults.h"
#include "errors/fault_probe/program/probe_requests.h"
#include "errors/fault_probe/program/taken_occurrence.h"
#include "errors/identity/standard_identities.h"
#include "errors/occurrence/occurrence.h"
#include "errors/region/handled_region.h"
#include "errors/region/raise.h"
#include "errors/stack/linux/stack_overflow.h"
#include "errors/stack/main_stack.h"
#include "errors/top_level/finalisation.h"

namespace errors {

// The lowest address that the main stack may use: the Linux stack exports it for the probe alone.
std::uintptr_t Lowest_Stack_Address();

}  // namespace errors

namespace {

using fault_probe::Request;
using fault_probe::Take_In_Catch_All;
using fault_probe::Usage_Status;

// ---- the faults: those that the processor raises are written per architecture
// (program/faults.h); the rest are the same everywhere.

// Two pages: the lower one unmapped, the upper one readable. Returns the lower page's address.
std::uintptr_t Page_Below_Accessible_Page() {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* const pages = mmap(nullptr, 2 * page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) std::exit(Usage_Status);
  munmap(pages, page);
  return reinterpret_cast<std::uintptr_t>(pages);
}

// Each level opens a region, as every activation of the factorial does, and none takes the overflow.
[[gnu::noinline]] int Recurse_In_Regions(int depth) {
  return errors::Handled_Region<&errors::CONSTRAINT_ERROR>([depth] { return Recurse_In_Regions(depth + 1) + 1; },
                                                           [] { return 0; });
}

[[gnu::noinline]] int Recurse_Plainly(int depth) {
  volatile int level = depth;
  if (level == Integer_Last) return 0;  // never: the stack ends long before
  return Recurse_Plainly(level + 1) + level;
}

// The furthest usable byte of the stack toward which it grows: an upward-growing one is always the
// mapped stack.
std::uintptr_t Stack_End() {
  const std::uintptr_t lowest = errors::Lowest_Stack_Address();
  return errors::Stack_Grows_Upward ? lowest + errors::Main_Stack_Size - 1 : lowest;
}

// Recursion to within `margin` bytes of the stack's end, and back.
[[gnu::noinline]] int Recurse_Until_Near_Stack_End(std::uintptr_t margin) {
  volatile int level = 1;
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (errors::Along_Growth(here) < errors::Along_Growth(Stack_End()) + margin) return level;
  return Recurse_Until_Near_Stack_End(margin) + level;
}

// ---- what the requests show

// Which stack the program runs on, from the kernel's own account of the mappings (or an
// emulator's, which may leave out inaccessible ones): the one that holds this frame, and whether
// it is the one whose lowest usable address the program knows, with a guard past the end toward
// which it grows. Adjacent writable mappings count as one: advice given to a part of a mapping
// (huge pages for the deep part of the stack) splits it in that account.
[[gnu::noinline]] void Show_Stack_Bounds() {
  const std::uintptr_t lowest = errors::Lowest_Stack_Address();
  // This frame, not a local variable: with use-after-return detection, the sanitizer keeps locals
  // whose address is taken in frames of its own, apart from the stack.
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  std::FILE* const maps = std::fopen("/proc/self/maps", "r");
  if (maps == nullptr) std::exit(Usage_Status);
  char line[512];
  std::uintptr_t previous_end = 0;
  bool previous_inaccessible = false;
  bool previous_writable = false;
  std::uintptr_t run_start = 0;  // where the run of adjacent writable mappings began
  bool run_guarded = false;      // whether the guard lies below that run
  bool run_holds_here = false;   // whether that run holds this frame
  const char* seen = "no mapping holds the stack pointer";
  // A run that holds this frame is the mapped stack when it is known and guarded; a stack that
  // grows upward has its guard above, where the next mapping (or none, at next_start 0) begins.
  const auto end_run = [&](std::uintptr_t next_start, bool next_inaccessible) {
    if (!run_holds_here) return;
    run_holds_here = false;
    if (errors::Stack_Grows_Upward) {
      run_guarded = next_start == 0 || (next_start == previous_end ? next_inaccessible
                                                                   : next_start - previous_end >= errors::Stack_Guard_Size);
    }
    // The run may reach past the stack's start, over mapping that is never touched; at the stack's
    // end it ends, where the guard lies.
    const std::uintptr_t stack_top = lowest + errors::Main_Stack_Size;
    const bool ends_at_stack_end = errors::Stack_Grows_Upward ? previous_end == stack_top : run_start == lowest;
    if (ends_at_stack_end && run_start <= lowest && previous_end >= stack_top && run_guarded) seen = "mapped stack";
  };
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    char permissions[5] = {};
    if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s", &start, &end, permissions) != 3) continue;
    const bool writable = std::strcmp(permissions, "rw-p") == 0;
    const bool inaccessible = std::strcmp(permissions, "---p") == 0;
    if (!(writable && previous_writable && previous_end == start)) {
      end_run(start, inaccessible);
      run_start = start;
      run_guarded = previous_end == lowest ? previous_inaccessible : previous_end <= lowest - errors::Stack_Guard_Size;
    }
    if (here >= start && here < end) {
      seen = "the stack's known end is elsewhere";
      if (std::strstr(line, "[stack]") != nullptr && lowest != 0 && lowest <= start && end - lowest <= errors::Main_Stack_Size)
        seen = "main thread stack";
      run_holds_here = writable;
    }
    previous_end = end;
    previous_inaccessible = inaccessible;
    previous_writable = writable;
  }
  end_run(0, false);
  std::fclose(maps);
  console::Put_Line(seen);
}

// What the kernel knows of the fault handler's own stack: an inaccessible page just past the end
// toward which it grows, and room beyond the system's minimum for what runs there.
void Show_Signal_Stack() {
  stack_t stack{};
  if (sigaltstack(nullptr, &stack) != 0 || (stack.ss_flags & SS_DISABLE) != 0) {
    console::Put_Line("no signal stack");
    return;
  }
  const auto bottom = reinterpret_cast<std::uintptr_t>(stack.ss_sp);
  const auto top = bottom + stack.ss_size;
  std::FILE* const maps = std::fopen("/proc/self/maps", "r");
  if (maps == nullptr) std::exit(Usage_Status);
  char line[512];
  bool guarded = false;
  bool usable = false;
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    char permissions[5] = {};
    if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s", &start, &end, permissions) != 3) continue;
    const bool at_end = errors::Stack_Grows_Upward ? start == top : end == bottom;
    if (at_end && std::strcmp(permissions, "---p") == 0) guarded = true;
    if (start <= bottom && top <= end && std::strcmp(permissions, "rw-p") == 0) usable = true;
  }
  std::fclose(maps);
  const long minimum = std::max(sysconf(_SC_MINSIGSTKSZ), static_cast<long>(SIGSTKSZ));
  const bool roomy = stack.ss_size >= static_cast<std::size_t>(minimum) + 64 * 1024;
  console::Put_Line(guarded ? "guard page past its end" : "no guard page past its end");
  console::Put_Line(usable ? "writable" : "not writable");
  console::Put_Line(roomy ? "64 KiB beyond the system's minimum" : "too small");
}

[[gnu::noinline]] void Fault_During_Finalisation() {
  errors::Set_Finalisation_Step([] { Read_Byte_At(0); });
}

// ---- the requests

constexpr Request Requests[] = {
    {"architecture", [] { console::Put_Line(Probe_Architecture); }},
    {"null-read", [] { Read_Byte_At(0); }},
    {"misaligned-read-1", [] { Read_Byte_At(Page_Below_Accessible_Page() + 1); }},
    {"misaligned-read-2", [] { Read_Byte_At(Page_Below_Accessible_Page() + 2); }},
    {"read-below-accessible-page", [] { Read_Byte_At(Page_Below_Accessible_Page()); }},
    {"integer-divide-by-zero", [] { Divide(1, 0); }},
    {"float-divide-by-zero", [] { Divide_By_Zero_With_Trap_Enabled(); }},
    {"single-step", [] { Step_One_Instruction(); }},
    {"misaligned-access-check", [] { Read_Misaligned_With_Alignment_Check(); }},
    {"illegal-instruction", [] { Execute_Illegal_Instruction(); }},
    {"sent-signal", [] { raise(SIGSEGV); }},
    {"signal-stack", [] { Show_Signal_Stack(); }},
    // The top-level handling, begun by a fault or by a raise, meets a fault while it finalises.
    {"fault-in-top-level-handling-of-a-fault",
     [] {
       Fault_During_Finalisation();
       Read_Byte_At(0);
     }},
    {"fault-in-top-level-handling-of-a-raise",
     [] {
       Fault_During_Finalisation();
       errors::Raise_Exception(errors::PROGRAM_ERROR, "raised");
     }},
    {"stack-overflow",
     [] {
       console::Put("deep");
       Recurse_In_Regions(0);
     }},
    {"stack-overflow-outside-regions", [] { Recurse_Plainly(0); }},
    {"stack-overflow-twice",
     [] {
       Take_In_Catch_All([] { Recurse_In_Regions(0); });
       Recurse_In_Regions(0);
     }},
    {"taken-then-again",
     [] {
       Take_In_Catch_All([] { Read_Byte_At(0); });
       Read_Byte_At(Page_Below_Accessible_Page());
     }},
    {"stack-depth",
     [] {
       Recurse_Until_Near_Stack_End(64 * 1024);
       console::Put_Line("reached");
     }},
    {"stack-bounds", [] { Show_Stack_Bounds(); }},
};

}  // namespace

int main(int argc, char** argv) { fault_probe::Run_Requested(argc, argv, Requests); }
