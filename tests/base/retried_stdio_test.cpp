// The stdio calls over streams whose system calls are interrupted or fail, one call at a time as a
// script says: an interruption is waited out with nothing lost or written twice; a failure is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "base/retried_stdio.h"

namespace {

constexpr std::size_t All = ~std::size_t{0};

// What one system call of the stream does: transfer up to `most` bytes, or fail with `error`.
struct Step {
  std::size_t most = All;
  int error = 0;  // 0: the transfer happens
};

constexpr Step Interrupted{0, EINTR};

// The first calls of a stream, one step each; the calls after them transfer all they are given.
using Script = std::vector<Step>;

// An unbuffered stream, as the standard output and error are, whose reads and writes follow the
// script and then succeed; what was written and how many calls were made are kept.
class Scripted_Stream {
 public:
  Scripted_Stream(const Script& script, std::string input, const char* mode)
      : script_(script), input_(std::move(input)) {
    cookie_io_functions_t functions{};
    functions.read = [](void* cookie, char* bytes, std::size_t size) -> ssize_t {
      auto& self = *static_cast<Scripted_Stream*>(cookie);
      const std::size_t count = self.Allowed(std::min(size, self.input_.size() - self.read_));
      if (count == All) return -1;
      self.input_.copy(bytes, count, self.read_);
      self.read_ += count;
      return static_cast<ssize_t>(count);
    };
    // A refused write transfers nothing: a stream's write function never returns less than 0.
    functions.write = [](void* cookie, const char* bytes, std::size_t size) -> ssize_t {
      auto& self = *static_cast<Scripted_Stream*>(cookie);
      const std::size_t count = self.Allowed(size);
      if (count == All) return 0;
      self.written_.append(bytes, count);
      return static_cast<ssize_t>(count);
    };
    stream_ = fopencookie(this, mode, functions);
    // Unbuffered output, as on the standard output and error; input keeps its buffer.
    if (mode[0] == 'w') std::setvbuf(stream_, nullptr, _IONBF, 0);
  }
  ~Scripted_Stream() { std::fclose(stream_); }
  Scripted_Stream(const Scripted_Stream&) = delete;
  Scripted_Stream& operator=(const Scripted_Stream&) = delete;

  std::FILE* stream() const { return stream_; }
  const std::string& written() const { return written_; }
  std::size_t calls() const { return calls_; }

 private:
  // How many of `wanted` bytes this call transfers; All when it fails (errno set).
  std::size_t Allowed(std::size_t wanted) {
    const std::size_t index = calls_++;
    if (index >= script_.size()) return wanted;
    if (script_[index].error != 0) {
      errno = script_[index].error;
      return All;
    }
    return std::min(wanted, script_[index].most);
  }

  Script script_;
  std::string input_;
  std::size_t read_ = 0;
  std::string written_;
  std::size_t calls_ = 0;
  std::FILE* stream_ = nullptr;
};

struct Block_Case {
  const char* what;
  Script script;
  bool want_written;
  std::string want_bytes;
};

TEST(Write_Block, GoesOnAfterAnInterruptionAndReportsAFailure) {
  const std::string block = "Taper une touche pour quitter\n";
  const Block_Case cases[] = {
      {"no trouble", {}, true, block},
      {"interrupted before anything", {Interrupted}, true, block},
      {"interrupted three times", {Interrupted, Interrupted, Interrupted}, true, block},
      {"part, then interrupted", {{5, 0}, Interrupted}, true, block},
      {"part, interrupted, part", {{5, 0}, Interrupted, {7, 0}}, true, block},
      {"no space", {{0, ENOSPC}}, false, ""},
      {"part, then no space", {{5, 0}, {0, ENOSPC}}, false, block.substr(0, 5)},
      {"interrupted, then a device error", {Interrupted, {0, EIO}}, false, ""},
      {"would block", {{0, EAGAIN}}, false, ""},
  };
  for (const Block_Case& c : cases) {
    Scripted_Stream sink(c.script, "", "w");
    EXPECT_EQ(base::Write_Block(block.data(), block.size(), sink.stream()), c.want_written) << c.what;
    EXPECT_EQ(sink.written(), c.want_bytes) << c.what;
  }
}

TEST(Write_Block, HandsTheWholeBlockToTheSystemInOneCall) {
  Scripted_Stream sink({}, "", "w");
  EXPECT_TRUE(base::Write_Block("N!=", 3, sink.stream()));
  EXPECT_EQ(sink.calls(), 1U);
}

struct Char_Case {
  const char* what;
  Script script;
  int want_result;
  std::string want_bytes;
};

TEST(Write_Char, WritesOnceAfterAnInterruptionAndReportsAFailure) {
  const Char_Case cases[] = {
      {"no trouble", {}, 'x', "x"},
      {"interrupted twice", {Interrupted, Interrupted}, 'x', "x"},
      {"no space", {{0, ENOSPC}}, EOF, ""},
      {"interrupted, then a device error", {Interrupted, {0, EIO}}, EOF, ""},
  };
  for (const Char_Case& c : cases) {
    Scripted_Stream sink(c.script, "", "w");
    EXPECT_EQ(base::Write_Char('x', sink.stream()), c.want_result) << c.what;
    EXPECT_EQ(sink.written(), c.want_bytes) << c.what;
  }
  // The next character after a refused one is written on its own.
  Scripted_Stream sink({{0, EIO}}, "", "w");
  EXPECT_EQ(base::Write_Char('a', sink.stream()), EOF);
  EXPECT_EQ(base::Write_Char('b', sink.stream()), 'b');
  EXPECT_EQ(sink.written(), "b");
}

struct Read_Case {
  const char* what;
  Script script;
  std::string want_read;  // the characters read until EOF
  bool want_error;        // the stream's error indicator at that EOF
};

TEST(Read_Char, LosesNothingToAnInterruptionAndReportsAFailure) {
  const Read_Case cases[] = {
      {"no trouble", {}, "5\n\n", false},
      {"interrupted first", {Interrupted}, "5\n\n", false},
      {"interrupted between parts", {{2, 0}, Interrupted, Interrupted}, "5\n\n", false},
      {"a device error after a part", {{2, 0}, {0, EIO}}, "5\n", true},
      {"would block", {{0, EAGAIN}}, "", true},
  };
  for (const Read_Case& c : cases) {
    Scripted_Stream source(c.script, "5\n\n", "r");
    std::string read;
    for (int code; (code = base::Read_Char(source.stream())) != EOF;) read.push_back(static_cast<char>(code));
    EXPECT_EQ(read, c.want_read) << c.what;
    EXPECT_EQ(std::ferror(source.stream()) != 0, c.want_error) << c.what;
  }
}

}  // namespace
