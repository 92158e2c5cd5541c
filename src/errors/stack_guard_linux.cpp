/*
 * Keeps the one stack limit that In_Stack_Guard's callers pass in.
 */
#include "errors/stack_guard_linux.h"

namespace errors {
namespace {

// While this is 0, no unsigned address lies below it, so the guard test fails.
constinit std::uintptr_t lowest_stack_address = 0;

}  // namespace

void Set_Lowest_Stack_Address(std::uintptr_t lowest_usable) { lowest_stack_address = lowest_usable; }

std::uintptr_t Lowest_Stack_Address() { return lowest_stack_address; }

}  // namespace errors
