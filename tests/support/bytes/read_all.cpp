/*
 * Appends blocks of up to 65536 bytes until fread gives 0, at the end or on an error.
 */
#include "support/bytes/read_all.h"

#include <array>

namespace test_support {

std::string Read_All(std::FILE* stream) {
  std::string bytes;
  std::array<char, 65536> buffer;
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0;) {
    bytes.append(buffer.data(), got);
  }
  return bytes;
}

}  // namespace test_support
