#include "console/character_io.h"

#include "errors/raise.h"
#include "errors/standard_identities.h"
#include "errors/stream_calls.h"

namespace console {

using errors::DEVICE_ERROR;
using errors::Raise_Exception;

int Getc(Text_File* file, const char* read_error) {
  const int code = errors::Read_Char(file->stream);
  if (code == EOF_Code && std::ferror(file->stream) != 0) Raise_Exception(DEVICE_ERROR, read_error);
  return code;
}

void Ungetc(int code, Text_File* file, const char* refused) {
  if (code == EOF_Code) return;
  if (std::ungetc(code, file->stream) == EOF) Raise_Exception(DEVICE_ERROR, refused);
}

void Putc(int code, Text_File* file) {
  if (errors::Write_Char(code, file->stream) == EOF) Raise_Exception(DEVICE_ERROR, "a-textio:1110");
}

void Write_Buf(Text_File* file, const char* bytes, std::size_t count) {
  if (count == 0) return;
  if (!errors::Write_Block(bytes, count, file->stream)) Raise_Exception(DEVICE_ERROR, "s-fileio:1037");
}

}  // namespace console
