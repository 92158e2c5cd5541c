#include "base/retried_stdio.h"

#include <cerrno>

namespace base {

bool Interrupted(std::FILE* stream) {
  if (errno != EINTR) return false;
  std::clearerr(stream);
  return true;
}

int Read_Char(std::FILE* stream) {
  for (;;) {
    const int code = std::fgetc(stream);
    if (code != EOF || std::ferror(stream) == 0 || !Interrupted(stream)) return code;
  }
}

int Write_Char(int code, std::FILE* stream) {
  for (;;) {
    const int written = std::fputc(code, stream);
    if (written != EOF || !Interrupted(stream)) return written;
  }
}

// Bytes one by one as the element size, so that a write interrupted partway goes on after the last
// byte written; the stream still hands the whole block to the system in one write.
bool Write_Block(const char* bytes, std::size_t count, std::FILE* stream) {
  std::size_t done = 0;
  for (;;) {
    done += std::fwrite(bytes + done, 1, count - done, stream);
    if (done == count) return true;
    if (!Interrupted(stream)) return false;
  }
}

}  // namespace base
