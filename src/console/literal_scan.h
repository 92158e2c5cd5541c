// The scan of a loaded integer literal: checks its syntax, computes its value, and tells how much
// of the text it used. Pure: it reads nothing but the text and raises nothing.
//
//   const Scan_Result r = Scan_Integer("16#FF#;", 0);   // {true, 255, 6}: the ';' was not used
#pragma once

#include <cstddef>
#include <string_view>

#include "base/integer_types.h"

namespace console {

struct Scan_Result {
  bool valid;        // false: not a valid literal, or its value is outside Integer
  Integer value;     // meaningful only when valid
  std::size_t next;  // the scan position after the last character used; meaningful only when valid
};

// Scans text from position on (0-based); it never reads past the end of text.
Scan_Result Scan_Integer(std::string_view text, std::size_t position);

}  // namespace console
