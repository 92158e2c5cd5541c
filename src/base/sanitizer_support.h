// What the address sanitizer must be told about stacks: the frames that a raise abandons, the fault
// handler's move to its own stack and a raise from there, a switch to another stack. Nothing in
// other builds.
#pragma once

#include "base/build_target.h"

#if defined(QUIMBEL_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

#include <cstddef>
#include <cstdint>

namespace base {

#if defined(QUIMBEL_ASAN)
// Set by the fault handler, which runs on a stack of its own: where the interrupted code's stack
// pointer stood, so that the raise forgets the program's frames from there. Null otherwise.
inline constinit const void* interrupted_stack_pointer = nullptr;
#endif

// Code may keep data this far below its stack pointer (the x86-64 red zone).
inline constexpr std::uintptr_t Stack_Red_Zone = 128;

// Called by the fault handler before it raises, with the interrupted code's stack pointer.
inline void Note_Interrupted_Stack([[maybe_unused]] const void* stack_pointer) {
#if defined(QUIMBEL_ASAN)
  interrupted_stack_pointer = stack_pointer;
#endif
}

// The frames between the raise (here, deeper) and the resumed region's record are gone: clear
// their poisoned red zones, or later frames built on that memory would be reported as overflows.
inline void Forget_Abandoned_Frames([[maybe_unused]] const void* resumed_record) {
#if defined(QUIMBEL_ASAN)
  const auto top = reinterpret_cast<std::uintptr_t>(resumed_record);
  auto bottom = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  // A raise from the fault handler starts on the alternate signal stack, which lies apart from
  // the record's stack: the abandoned frames end where the fault interrupted the program. A note
  // above the record is stale (the handler's raise found no region) and does not count.
  const auto interrupted = reinterpret_cast<std::uintptr_t>(interrupted_stack_pointer);
  interrupted_stack_pointer = nullptr;
  if (interrupted != 0 && interrupted < top) bottom = interrupted - Stack_Red_Zone;
  if (bottom < top) __asan_unpoison_memory_region(reinterpret_cast<void*>(bottom), top - bottom);
#endif
}

#if defined(QUIMBEL_ASAN)
// The program's stack as the sanitizer knew it when the fault handler moved to its own, and the
// frames that the sanitizer keeps apart from that stack (use-after-return detection).
struct Program_Stack_During_Fault {
  bool left = false;
  void* fake_stack = nullptr;
  const void* bottom = nullptr;
  std::size_t size = 0;
};
inline constinit Program_Stack_During_Fault program_stack_during_fault{};
#endif

// First thing in the fault handler, on its own stack, before any frame the sanitizer keeps apart:
// the sanitizer must know the switch. Otherwise, with use-after-return detection, it collects as
// dead every kept-apart frame made deeper in its stack than the handler's, and a signal stack that
// lies above the program's makes that every frame of the program: live regions' records among
// them, whose memory then goes to the handler's own frames. A fault of the probe, already on that
// stack, changes nothing.
inline void Enter_Signal_Stack([[maybe_unused]] const void* bottom, [[maybe_unused]] std::size_t size) {
#if defined(QUIMBEL_ASAN)
  Program_Stack_During_Fault& program = program_stack_during_fault;
  if (program.left) return;
  program.left = true;
  __sanitizer_start_switch_fiber(&program.fake_stack, bottom, size);
  __sanitizer_finish_switch_fiber(nullptr, &program.bottom, &program.size);
#endif
}

// A raise from a fault handler leaves its stack, whose frames are gone, for the program's, where
// the frames deeper than the region that the raise resumes are gone too: the sanitizer is switched
// back, and forgets them once the jump has landed (no frame that it keeps apart is made before).
inline void Forget_Stack_After_Fault() {
#if defined(QUIMBEL_ASAN)
  Program_Stack_During_Fault& program = program_stack_during_fault;
  if (program.left) {
    program.left = false;
    __sanitizer_start_switch_fiber(nullptr, program.bottom, program.size);
    __sanitizer_finish_switch_fiber(program.fake_stack, nullptr, nullptr);
  }
  __asan_handle_no_return();
#endif
}

// Moving to a stack of the program's own for a while, on the same thread: the sanitizer must know
// which stack is in use, or it takes the frames on the other one for wild addresses.
//
//   Stack_Switch state;
//   Begin_Stack_Switch(state, bottom, size);  // on the old stack ... then switch
//   End_Stack_Switch(state);                  // first thing on the new stack
//   Begin_Switch_Back(state);                 // last thing there ... then switch back
//   End_Switch_Back(state);                   // first thing on the old stack again
struct Stack_Switch {
  void* old_fake_stack = nullptr;
  const void* old_bottom = nullptr;
  std::size_t old_size = 0;
};

inline void Begin_Stack_Switch([[maybe_unused]] Stack_Switch& state, [[maybe_unused]] const void* bottom,
                               [[maybe_unused]] std::size_t size) {
#if defined(QUIMBEL_ASAN)
  __sanitizer_start_switch_fiber(&state.old_fake_stack, bottom, size);
#endif
}

inline void End_Stack_Switch([[maybe_unused]] Stack_Switch& state) {
#if defined(QUIMBEL_ASAN)
  __sanitizer_finish_switch_fiber(nullptr, &state.old_bottom, &state.old_size);
#endif
}

inline void Begin_Switch_Back([[maybe_unused]] const Stack_Switch& state) {
#if defined(QUIMBEL_ASAN)
  __sanitizer_start_switch_fiber(nullptr, state.old_bottom, state.old_size);
#endif
}

inline void End_Switch_Back([[maybe_unused]] const Stack_Switch& state) {
#if defined(QUIMBEL_ASAN)
  __sanitizer_finish_switch_fiber(state.old_fake_stack, nullptr, nullptr);
#endif
}

}  // namespace base
