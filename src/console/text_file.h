// Console text files: the standard streams as line-oriented text with page, line and column counters.
//
// A file is used through a Text_File*; a null pointer is a file that is not open (the checks raise
// STATUS_ERROR for it). The forms without a file act on the current input or current output.
#pragma once

#include <cstddef>
#include <cstdio>

#include "base/integer_types.h"

namespace console {

enum class File_Mode { In_File, Out_File };

inline constexpr int EOF_Code = EOF;  // differs from every character code 0 .. 255
inline constexpr int LF = 10;         // line terminator
inline constexpr int FF = 12;         // page terminator

struct Text_File {
  std::FILE* stream;
  const char* Name;
  File_Mode Mode;
  bool Regular_File;  // a disk file: FF is a page terminator and Skip_Line looks past the LF
  Natural Page;
  Natural Line;
  Natural Col;          // column of the next character read or written
  Natural Line_Length;  // 0: unbounded
  Natural Page_Length;  // 0: unbounded
};

// The counters count modulo 2^32, in two's complement: more than 2147483647 characters on a line,
// lines on a page or pages can come through a pipe, and the count must not overflow then. Nothing
// that the program writes depends on a count that large.
constexpr void Advance(Natural& counter, std::size_t amount = 1) {
  counter = static_cast<Natural>(static_cast<Unsigned>(counter) + static_cast<Unsigned>(amount));
}

constexpr void Step_Back(Natural& counter) { counter = static_cast<Natural>(static_cast<Unsigned>(counter) - 1U); }

}  // namespace console
