#include "errors/stack_guard_windows.h"

#include <malloc.h>

namespace errors {
namespace {

// Set by the fault handler, which runs on almost no stack: a plain store, nothing more.
constinit volatile bool stack_guard_spent = false;

}  // namespace

void Note_Stack_Guard_Spent() { stack_guard_spent = true; }

void Rearm_Stack_Guard() {
  if (!stack_guard_spent) return;
  // Fails while the stack pointer is still too close to where the guard was; a region further
  // out, which takes a later occurrence, tries again.
  if (_resetstkoflw() != 0) stack_guard_spent = false;
}

}  // namespace errors
