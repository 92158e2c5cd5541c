/*
 * Turns stdio results into character codes or DEVICE_ERROR, the messages for reading and pushing
 * back being chosen by the caller.
 */
#include "console/character_io.h"

#include "base/retried_stdio.h"
#include "errors/identity/standard_identities.h"
#include "errors/region/raise.h"

namespace console {

using errors::DEVICE_ERROR;
using errors::Raise_Exception;

int Getc_At_End(Text_File* file, const char* read_error) {
  std::FILE* const stream = file->stream;
  int code = EOF_Code;
  // The error indicator tells a failed read from end of input. Only an interrupted read is made
  // again, and the indicator is tested afresh below because the second read can fail too.
  if (std::ferror(stream) != 0 && base::Interrupted(stream)) code = base::Read_Char(stream);
  if (code == EOF_Code && std::ferror(stream) != 0) Raise_Exception(DEVICE_ERROR, read_error);
  return code;
}

void Ungetc(int code, Text_File* file, const char* refused) {
  // Lets a caller hand back whatever Getc returned, end of input included, without testing it
  // first.
  if (code == EOF_Code) return;
  if (std::ungetc(code, file->stream) == EOF) Raise_Exception(DEVICE_ERROR, refused);
}

void Putc(int code, Text_File* file) {
  if (base::Write_Char(code, file->stream) == EOF) Raise_Exception(DEVICE_ERROR, "a-textio:1110");
}

void Write_Buf(Text_File* file, const char* bytes, std::size_t count) {
  if (count == 0) return;
  if (!base::Write_Block(bytes, count, file->stream)) Raise_Exception(DEVICE_ERROR, "s-fileio:1037");
}

}  // namespace console
