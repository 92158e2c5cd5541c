// Tells the address sanitizer about frames that a raise abandons; nothing in other builds.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QUIMBEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIMBEL_ASAN 1
#endif
#endif

#if defined(QUIMBEL_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

#include <cstdint>

namespace errors {

// The frames between the raise (here, deeper) and the resumed region's record are gone: clear
// their poisoned red zones, or later frames built on that memory would be reported as overflows.
inline void Forget_Abandoned_Frames([[maybe_unused]] const void* resumed_record) {
#if defined(QUIMBEL_ASAN)
  const auto top = reinterpret_cast<std::uintptr_t>(resumed_record);
  const auto bottom = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (bottom < top) __asan_unpoison_memory_region(reinterpret_cast<void*>(bottom), top - bottom);
#endif
}

// A raise from a fault handler leaves an alternate stack: let the sanitizer forget the whole stack.
inline void Forget_Stack_After_Fault() {
#if defined(QUIMBEL_ASAN)
  __asan_handle_no_return();
#endif
}

}  // namespace errors
