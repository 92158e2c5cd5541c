/*
 * Builds a quoted literal byte by byte, with short escapes where C has them and two hex digits for
 * other unprintable bytes.
 */
#include "support/bytes/escaped.h"

#include <algorithm>

namespace test_support {

namespace {

// The byte is unsigned so that `byte >> 4` stays within 0 to 15 as an index.
void Append_Escaped(std::string& into, unsigned char byte) {
  switch (byte) {
    case '\n': into += "\\n"; return;
    case '\r': into += "\\r"; return;
    case '\t': into += "\\t"; return;
    case '\f': into += "\\f"; return;
    case '\v': into += "\\v"; return;
    case '\\': into += "\\\\"; return;
    case '"': into += "\\\""; return;
    default: break;
  }
  if (byte >= 0x20 && byte < 0x7f) {
    into += static_cast<char>(byte);
  } else {
    static constexpr char digits[] = "0123456789abcdef";
    into += "\\x";
    into += digits[byte >> 4];
    into += digits[byte & 0xf];
  }
}

}  // namespace

std::string Escaped(std::string_view bytes, std::size_t limit) {
  std::string text = "\"";
  // The limit counts input bytes, not characters written: 200 zero bytes become 800 characters
  // between the quotes.
  const std::size_t end = std::min(bytes.size(), limit);
  for (std::size_t i = 0; i < end; ++i) Append_Escaped(text, static_cast<unsigned char>(bytes[i]));
  text += '"';
  if (end < bytes.size()) text += " ... (" + std::to_string(bytes.size() - end) + " more bytes)";
  return text;
}

}  // namespace test_support
