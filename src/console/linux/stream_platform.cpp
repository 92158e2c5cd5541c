#include <signal.h>
#include <sys/stat.h>

#include <initializer_list>

#include "console/stream_platform.h"

namespace console {

bool Is_Regular_File(std::FILE* stream) {
  struct stat status {};
  const int descriptor = fileno(stream);
  return descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

void Refuse_Signalled_Writes() {
  // With SIGPIPE ignored, the write fails with EPIPE; with SIGXFSZ ignored, a write past the
  // file-size limit fails with EFBIG. Either way the stream reports the failure.
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGPIPE, SIGXFSZ}) sigaction(signal, &action, nullptr);
}

}  // namespace console
