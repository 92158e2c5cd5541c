// The alignment check turned off on x86, 32- and 64-bit alike: the flags go through a register of
// the pointer's width, and the flag lies in their low 32 bits.
#include <cstdint>

#include "errors/fault/linux/fault_context.h"
#include "errors/fault/x86/alignment_check.h"

namespace errors {

void Clear_Alignment_Check() {
  std::uintptr_t flags = 0;
  asm volatile(
      "pushf\n\t"      // the flags register onto the stack
      "pop %0\n\t"     // into flags
      "and %1, %0\n\t" // without the alignment-check flag
      "push %0\n\t"    // back onto the stack
      "popf"           // and into the flags register
      : "=&r"(flags)
      : "n"(~static_cast<std::uintptr_t>(Alignment_Check_Flag))
      : "memory", "cc");
}

}  // namespace errors
