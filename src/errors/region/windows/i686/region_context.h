// A handled region's platform state on 32-bit Windows: the head of the thread's chain of
// structured exception handlers (fs:[0]). Faults are dispatched through that chain; a raise that
// jumps out of frames must not leave the chain naming records in them, or the next fault is
// dispatched through dead frames and the process dies without a report.
#pragma once

#include "errors/stack/windows/stack_guard.h"

namespace errors {

struct Region_Context {
  void* handler_chain_head;
};

inline void Open_Region_Context(Region_Context& context) {
  // The thread's information block is at fs:0; its first word heads the handlers' chain.
  asm volatile("movl %%fs:0, %0" : "=r"(context.handler_chain_head));
}

inline void Restore_Region_Context(const Region_Context& context) {
  // The chain's head as it was when the region opened.
  asm volatile("movl %0, %%fs:0" : : "r"(context.handler_chain_head) : "memory");
}

// The stack has unwound to the region that took the occurrence: a guard page that a stack
// overflow used up can be put back now, so that the next overflow is caught too.
inline void Carry_On_After_Taken_Occurrence() { Rearm_Stack_Guard(); }

}  // namespace errors
