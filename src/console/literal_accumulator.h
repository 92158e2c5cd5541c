// The unsigned 32-bit accumulator of the literal scan: one digit at a time, with its exact wrap rule.
//
//   Accumulator u{};
//   u = Add_Digit(u, 10, 7);   // {7, false}
#pragma once

#include "base/integer_types.h"

namespace console {

struct Accumulator {
  Unsigned value = 0;
  bool overflow = false;  // once set it stays set, and the scan fails at its end

  friend constexpr bool operator==(const Accumulator&, const Accumulator&) = default;
};

// Largest value for which base * value + digit cannot pass Unsigned_Last: (2^32 - base) div base.
constexpr Unsigned No_Wrap_Limit(Unsigned base) { return (Unsigned_Last - base + 1) / base; }

// Largest value for which base * value alone cannot pass Unsigned_Last: (2^32 - 1) div base.
constexpr Unsigned Wrap_Limit(Unsigned base) { return Unsigned_Last / base; }

// value := base * value + digit, for a digit below base. Between the two limits the step is taken
// modulo 2^32 and a result that wrapped (it falls below Wrap_Limit) sets the overflow flag; above
// Wrap_Limit the value is left and only the flag is set.
constexpr Accumulator Add_Digit(Accumulator u, Unsigned base, Unsigned digit) {
  if (u.value <= No_Wrap_Limit(base)) return {u.value * base + digit, u.overflow};
  if (u.value > Wrap_Limit(base)) return {u.value, true};
  const Unsigned wrapped = u.value * base + digit;  // unsigned arithmetic: modulo 2^32
  return {wrapped, u.overflow || wrapped < Wrap_Limit(base)};
}

}  // namespace console
