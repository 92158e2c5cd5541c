// The alignment check turned off on x32: the flags register is 64 bits wide, though a pointer is
// 32, so the flags go through a 64-bit register.
#include <cstdint>

#include "errors/fault/linux/fault_context.h"
#include "errors/fault/x86/alignment_check.h"

namespace errors {

void Clear_Alignment_Check() {
  std::uint64_t flags = 0;
  asm volatile(
      "pushfq\n\t"      // the flags register onto the stack
      "popq %0\n\t"     // into flags
      "andq %1, %0\n\t" // without the alignment-check flag
      "pushq %0\n\t"    // back onto the stack
      "popfq"           // and into the flags register
      : "=&r"(flags)
      : "n"(~std::uint64_t{Alignment_Check_Flag})
      : "memory", "cc");
}

}  // namespace errors
