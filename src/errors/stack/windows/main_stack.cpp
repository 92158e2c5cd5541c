// The main stack on Windows: the main thread's own, reserved by the executable's header (the
// linker's --stack) and committed a page at a time behind its guard page.
#include <malloc.h>

#include "errors/stack/main_stack.h"
#include "errors/stack/windows/stack_guard.h"

namespace errors {
namespace {

// Set by the fault handler, which runs on almost no stack: a plain store, nothing more.
constinit volatile bool stack_guard_spent = false;

// Every Windows on x86 pages memory in 4 KiB pages.
constexpr std::uintptr_t Windows_Page_Size = 4096;

}  // namespace

bool Reserve_Main_Stack() { return true; }

void Run_On_Main_Stack(void (*body)()) { body(); }

std::uintptr_t Page_Size() { return Windows_Page_Size; }

void Note_Stack_Guard_Spent() { stack_guard_spent = true; }

void Rearm_Stack_Guard() {
  if (!stack_guard_spent) return;
  // Fails while the stack pointer is still too close to where the guard was; a region further
  // out, which takes a later occurrence, tries again.
  if (_resetstkoflw() != 0) stack_guard_spent = false;
}

}  // namespace errors
