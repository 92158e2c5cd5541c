// Everything left in a stream, for tests that check what a file holds or what stays unread.
//
//   std::rewind(file);
//   const std::string contents = Read_All(file);
#pragma once

#include <cstdio>
#include <string>

namespace test_support {

// The bytes from the stream's position to its end; the stream is left at its end.
std::string Read_All(std::FILE* stream);

}  // namespace test_support
