#include <stdio.h>
#include <sys/stat.h>

#include "console/stream_platform.h"

namespace console {

bool Is_Regular_File(std::FILE* stream) {
  struct _stat status {};
  const int descriptor = _fileno(stream);
  return descriptor >= 0 && _fstat(descriptor, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}

// A write to a pipe whose reader has gone simply fails here: there are no signals to turn off.
void Refuse_Signalled_Writes() {}

}  // namespace console
