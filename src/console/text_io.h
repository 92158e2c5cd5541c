// Line-oriented text operations: Put, Put_Line, New_Line, Skip_Line and the character Get.
#pragma once

#include <string_view>

#include "console/text_file.h"

namespace console {

void Put(Text_File* file, std::string_view text);
void Put(Text_File* file, char item);
void Put_Line(Text_File* file, std::string_view text);
void New_Line(Text_File* file, Integer count = 1);
void Skip_Line(Text_File* file, Integer count = 1);

// The next character that is neither a line terminator nor, on a regular file, a page terminator.
char Get(Text_File* file);

// The same on the current output or current input.
void Put(std::string_view text);
void Put(char item);
void Put_Line(std::string_view text);
void New_Line(Integer count = 1);
void Skip_Line(Integer count = 1);
char Get();

// The counters, after the open check.
Natural Col(const Text_File* file);
Natural Line(const Text_File* file);
Natural Page(const Text_File* file);

}  // namespace console
