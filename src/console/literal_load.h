// The skip and load phases of reading an integer literal: the characters that can belong to a
// literal are taken from the file one at a time into a buffer of 255; the first character that
// cannot is pushed back and stays unread.
//
//   Literal_Buffer literal;
//   Load_Integer(file, literal);   // then scan literal.Text()
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/integer_io.h"
#include "console/text_file.h"

namespace console {

inline constexpr std::size_t Literal_Capacity = 255;

struct Literal_Buffer {
  std::array<char, Literal_Capacity> chars;
  std::size_t length = 0;  // the load position: the number of characters stored

  std::string_view Text() const { return {chars.data(), length}; }
};

// Space and horizontal tab.
constexpr bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

// Read check, then passes over blanks, line terminators and (on a regular file) page terminators.
// End of input raises END_ERROR "a-textio:396".
void Load_Skip(Text_File* file);

// Load_Skip, then loads sign, digits, based part and exponent as far as they go.
void Load_Integer(Text_File* file, Literal_Buffer& literal);

// Read check, then loads up to width characters of whatever kind, stopping before a line
// terminator. End of input before the first character raises END_ERROR "a-textio:396".
void Load_Width(Text_File* file, Field width, Literal_Buffer& literal);

// Counts the column, then appends the character; a full buffer raises DATA_ERROR "a-tigeau:438"
// and the character is lost.
void Store_Char(Text_File* file, int code, Literal_Buffer& literal);

}  // namespace console
