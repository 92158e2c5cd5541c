// The last check of reading an integer: every loaded character must have been used by the scan.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/integer_io.h"

namespace console {

// loaded is the whole loaded text, next the scan position after the literal. With width 0 any
// leftover raises DATA_ERROR "a-tigeau:61"; in a field of fixed width trailing blanks are allowed
// and any other leftover raises DATA_ERROR "a-tigeau:66".
void Check_End_Of_Field(std::string_view loaded, std::size_t next, Field width);

}  // namespace console
