/*
 * Wraps the descriptor system calls so that the pipes, files and copies opened here carry
 * close-on-exec from the moment they exist. A failed opening call puts the text of errno in the
 * caller's error string, and a closed descriptor is marked by -1, which the helpers share as the
 * sign for "not open".
 */
#include "support/harness/descriptors.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "support/bytes/read_all.h"

namespace test_support::detail {

std::string Errno_Text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void Close(int& descriptor) {
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
}

void Set_Non_Blocking(int descriptor) {
  // F_SETFL replaces the whole set of status flags, so the present ones are read first and kept.
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags >= 0) fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
}

bool Write_All(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: if 4 of 10 bytes go out, the next round offers the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool Make_Pipe(int& read_end, int& write_end, std::string& error) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = Errno_Text("pipe2");
    return false;
  }
  read_end = ends[0];
  write_end = ends[1];
  return true;
}

int Make_Temporary_File(std::string& error) {
  const char* directory = getenv("TMPDIR");
  if (directory == nullptr || *directory == '\0') directory = "/tmp";
  std::string pattern = std::string(directory) + "/quimbel-e2e-XXXXXX";
  // mkostemp writes the chosen name over the X's, so it needs a writable buffer ending in a null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) {
    error = Errno_Text("mkostemp");
    return -1;
  }
  // With the name gone at once, the file lasts only as long as descriptors to it are open, and
  // nothing is left behind even if the test program is killed.
  unlink(name.data());
  return descriptor;
}

int Open(const char* path, int flags, std::string& error) {
  const int descriptor = open(path, flags | O_CLOEXEC);
  if (descriptor < 0) error = Errno_Text(path);
  return descriptor;
}

std::string Read_Whole_File(int descriptor) {
  // A stream of its own over a copy, so that the caller's descriptor stays as it was.
  const int copy = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  std::FILE* const stream = copy >= 0 ? fdopen(copy, "rb") : nullptr;
  if (stream == nullptr) {
    if (copy >= 0) close(copy);
    return {};
  }
  std::rewind(stream);
  std::string bytes = Read_All(stream);
  std::fclose(stream);
  return bytes;
}

}  // namespace test_support::detail
