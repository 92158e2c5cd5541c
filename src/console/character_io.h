// Character primitives on a console text file's stream. They apply no check and change no counter.
#pragma once

#include <cstddef>

#include "console/text_file.h"
#include "unlocked_read.h"

namespace console {

// Getc's end of input or read error: EOF_Code at end of input; after an interruption, the read
// made again; a read error raises DEVICE_ERROR with read_error.
int Getc_At_End(Text_File* file, const char* read_error);

// The next character code 0 .. 255, or EOF_Code. A read error raises DEVICE_ERROR with
// read_error; the integer load phase gives a message of its own. Inline, and without the stream's
// lock, because the skip of blanks and Skip_Line call it once a character over input of any length.
inline int Getc(Text_File* file, const char* read_error = "a-textio:712") {
  const int code = Read_Unlocked(file->stream);
  return code != EOF_Code ? code : Getc_At_End(file, read_error);
}

// Pushes one code back; EOF_Code does nothing. A refusal raises DEVICE_ERROR with refused, by
// default the text operations' message.
void Ungetc(int code, Text_File* file, const char* refused = "a-textio:1664");

// Writes one code. A refused write raises DEVICE_ERROR "a-textio:1110".
void Putc(int code, Text_File* file);

// Hands count bytes to the stream as one block. An incomplete write raises DEVICE_ERROR
// "s-fileio:1037"; a count of 0 never fails.
void Write_Buf(Text_File* file, const char* bytes, std::size_t count);

}  // namespace console
