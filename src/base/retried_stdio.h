// The stdio calls on the standard streams, made again when a signal interrupted them before they
// transferred anything (EINTR): an interruption is no failure of the device, and taking it for one
// would lose a character or report a write as refused. Every other failure is the caller's to see.
// Used by the report on standard error and by the console text files.
//
//   if (Write_Char('\n', stdout) == EOF) ...   // refused, and not because of an interruption
#pragma once

#include <cstddef>
#include <cstdio>

namespace base {

// fgetc: the next character code, or EOF at end of input or on a read error (ferror tells which).
int Read_Char(std::FILE* stream);

// After a call on the stream failed: true when a signal interrupted it, and the stream's error
// indicator is cleared so that it can be called again.
bool Interrupted(std::FILE* stream);

// fputc: the code written, or EOF when the write was refused.
int Write_Char(int code, std::FILE* stream);

// fwrite of count bytes: true when every byte was written.
bool Write_Block(const char* bytes, std::size_t count, std::FILE* stream);

}  // namespace base
