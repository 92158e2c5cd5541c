// Where two byte strings differ, told so that a reader sees it at once.
//
//   EXPECT_EQ(Byte_Difference(expected, result.stdout_bytes), "");
#pragma once

#include <string>
#include <string_view>

namespace test_support {

// Empty when the two byte strings are equal; otherwise a readable account of the difference: where
// the first difference lies (byte offset, line, column) and both texts line by line with every byte
// that is not printable shown as an escape, the differing line marked.
std::string Byte_Difference(std::string_view expected, std::string_view actual);

}  // namespace test_support
