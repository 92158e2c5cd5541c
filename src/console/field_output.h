// Writing a finished field: kept on one line of a file with bounded lines, then written as a text.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/text_file.h"

namespace console {

// Write check; then, on a file with bounded lines, a field longer than a line raises LAYOUT_ERROR
// "a-tigeau:85", and a field that would not fit in the rest of the line starts a new one.
void Check_On_One_Line(Text_File* file, std::size_t length);

// Check_On_One_Line, then the field as one text.
void Put_Item(Text_File* file, std::string_view field);

}  // namespace console
