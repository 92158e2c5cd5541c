/*
 * Finds the first byte at which two strings differ, turns that offset into a line and a column,
 * and shows both texts around that place. One line and column serve for both texts, since
 * everything before the difference is equal in them. Shown lines are cut to a window and escaped.
 */
#include "support/bytes/byte_difference.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "support/bytes/escaped.h"

namespace test_support {

namespace {

// Part of a line as a literal: at most `width` bytes from `from`, with the cut ends marked.
std::string Window(std::string_view line, std::size_t from, std::size_t width) {
  const std::string skipped = from > 0 ? "... (" + std::to_string(from) + " bytes) " : "";
  // substr throws when its start lies past the end, so `from` is held to the line's size.
  return skipped + Escaped(line.substr(std::min(from, line.size())), width);
}

std::vector<std::string_view> Split_Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // The '\n' stays with its line, so a missing last one can be seen: "a\n" gives one line,
    // "a\nb" gives "a\n" and "b".
    const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, stop - start));
    start = stop;
  }
  return lines;
}

// The text line by line, the line that holds the first difference marked with '>'; long texts are
// shown only around that line, long lines only around the differing column.
void Show_Lines(std::ostringstream& into, std::string_view text, std::size_t marked_line, std::size_t column) {
  if (text.empty()) {
    into << "      (empty)\n";
    return;
  }
  const std::vector<std::string_view> lines = Split_Lines(text);
  constexpr std::size_t context = 4;
  constexpr std::size_t width = 160;
  const std::size_t first = marked_line > context ? marked_line - context : 0;
  // `marked_line` can equal the number of lines: "a\n" against "a\nb" differs on line index 1,
  // which the first text lacks, so nothing is marked there.
  const std::size_t last = std::min(lines.size(), marked_line + context + 1);
  if (first > 0) into << "      ... (" << first << " lines)\n";
  for (std::size_t i = first; i < last; ++i) {
    const bool marked = i == marked_line;
    // Column 200 gives 120, so the window holds bytes 120 to 279 with the difference 80 bytes in.
    const std::size_t from = marked && column > width / 2 ? column - width / 2 : 0;
    into << (marked ? "  > " : "    ") << (i + 1) << ": " << Window(lines[i], from, width) << "\n";
  }
  if (last < lines.size()) into << "      ... (" << lines.size() - last << " more lines)\n";
}

}  // namespace

std::string Byte_Difference(std::string_view expected, std::string_view actual) {
  if (expected == actual) return {};
  const std::size_t common = std::min(expected.size(), actual.size());
  std::size_t offset = 0;
  while (offset < common && expected[offset] == actual[offset]) ++offset;
  std::size_t line = 0;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (expected[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  const std::size_t column = offset - line_start;
  std::ostringstream text;
  text << "  first difference at byte " << offset << " (line " << line + 1 << ", column " << column + 1 << "): ";
  const auto describe = [](std::string_view bytes, std::size_t at) {
    // When one string is a prefix of the other, the offset is the shorter one's size and no byte
    // stands there.
    return at < bytes.size() ? Escaped(bytes.substr(at, 1)) : std::string("the end");
  };
  text << "expected " << describe(expected, offset) << ", got " << describe(actual, offset) << "\n";
  text << "  expected (" << expected.size() << " bytes):\n";
  Show_Lines(text, expected, line, column);
  text << "  actual (" << actual.size() << " bytes):\n";
  Show_Lines(text, actual, line, column);
  return text.str();
}

}  // namespace test_support
