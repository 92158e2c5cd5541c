// Bytes shown as a quoted C-like literal, for the account of a failed test.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace test_support {

// The bytes as a quoted literal ("Enter N\n", "\x00\xff"), cut after `limit` bytes with the number
// of bytes left out said after it.
std::string Escaped(std::string_view bytes, std::size_t limit = 200);

}  // namespace test_support
