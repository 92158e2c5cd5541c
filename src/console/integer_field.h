// The field and the base of integer input and output, and their limits: what the steps of Get
// and Put share, apart from the public operations.
#pragma once

#include "base/digits.h"
#include "base/integer_types.h"

namespace console {

using Field = Natural;        // Min_Field .. Max_Field characters
using Number_Base = Natural;  // Min_Base .. Max_Base

inline constexpr Field Min_Field = 0;
inline constexpr Field Max_Field = 255;

inline constexpr Number_Base Min_Base = 2;
inline constexpr Number_Base Max_Base = static_cast<Number_Base>(Widest_Base);  // 16: as far as the digits go
inline constexpr Number_Base Decimal_Base = 10;

// Space and horizontal tab: they may stand before a literal and, in a field, after it.
constexpr bool Is_Blank(int code) { return code == ' ' || code == '\t'; }

}  // namespace console
