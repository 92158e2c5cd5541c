#include "errors/fault/floating_point.h"

#include <cstdint>

namespace errors {

namespace {

// MXCSR at power-on: every SSE exception masked, round to nearest, no flags set.
constexpr std::uint32_t Default_Mxcsr = 0x1F80;

}  // namespace

void Reset_Floating_Point() {
  // fninit gives the x87 unit its default control word, every exception masked; ldmxcsr loads
  // the SSE unit's control and status word from memory (Default_Mxcsr). Done directly
  // rather than through <cfenv>, whose functions live in a separate library that costs the
  // program's start-up more than everything else it does.
  std::uint32_t mxcsr = Default_Mxcsr;
  asm volatile("fninit\n\tldmxcsr %0" : : "m"(mxcsr) : "memory");
}

}  // namespace errors
