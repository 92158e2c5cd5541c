// Reading and writing Integers as text in the console's literal syntax.
//
//   Integer n = Get(0);                // skip blanks and line ends, then read one literal
//   Put(120, 11, 10);                  // "        120"
#pragma once

#include "base/integer_types.h"
#include "console/integer_field.h"
#include "console/text_file.h"

namespace console {

// Process-wide output defaults; nothing in the program changes them.
extern Field Default_Width;
extern Number_Base Default_Base;

// Reads one Integer literal from the file (width 0: of any length). A literal that is not valid
// or whose value is outside Integer raises DATA_ERROR "a-tiinio:91 instantiated at a-inteio:20".
// A width of 1 .. 255 reads a field of that many characters, fewer at a line end: blanks may stand
// before and after the literal; anything else left over raises DATA_ERROR "a-tigeau:66". A width
// outside 0 .. 255 raises CONSTRAINT_ERROR.
Integer Get(Text_File* file, Field width);
Integer Get(Field width);  // on the current input

// Writes item right-aligned in a field of width characters, in base. A width outside 0 .. 255 or a
// base outside 2 .. 16 raises CONSTRAINT_ERROR.
void Put(Text_File* file, Integer item, Field width = Default_Width, Number_Base base = Default_Base);
void Put(Integer item, Field width = Default_Width, Number_Base base = Default_Base);  // current output

}  // namespace console
