// Console text files over real streams for the console tests: a regular file, a pipe, /dev/full,
// a directory, and streams that record or make up their bytes.
//
//   Text_File file = Regular_Input("abc\nX");
//   Skip_Line(&file);
//   EXPECT_EQ(Getc(&file), 'X');
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/standard_files.h"
#include "console/text_file.h"
#include "support/bytes/read_all.h"

namespace console_test {

using console::File_Mode;
using console::Text_File;

// Opens the streams of one test and closes them when the test ends.
class Console_Streams : public ::testing::Test {
 protected:
  void TearDown() override {
    for (std::FILE* stream : streams_) std::fclose(stream);
  }

  // An input file on a regular file holding the contents.
  Text_File Regular_Input(std::string_view contents) {
    std::FILE* const stream = Keep(std::tmpfile());
    std::fwrite(contents.data(), 1, contents.size(), stream);
    std::rewind(stream);
    return console::Make_Text_File(stream, "regular input", File_Mode::In_File);
  }

  // An input file on a pipe that holds the contents. With the writer kept open the pipe never
  // ends, and a read past the contents fails at once (the reader does not wait) instead of waiting.
  Text_File Pipe_Input(std::string_view contents, bool keep_writer_open = false) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    EXPECT_EQ(write(ends[1], contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    if (keep_writer_open) {
      fcntl(ends[0], F_SETFL, O_NONBLOCK);
      Keep(fdopen(ends[1], "w"));
    } else {
      close(ends[1]);
    }
    return console::Make_Text_File(Keep(fdopen(ends[0], "r")), "pipe input", File_Mode::In_File);
  }

  // An output file on a regular file; Written tells what reached it.
  Text_File Regular_Output() {
    return console::Make_Text_File(Keep(std::tmpfile()), "regular output", File_Mode::Out_File);
  }

  // An output file on /dev/full, unbuffered, so that every write is refused at once.
  Text_File Full_Output() {
    Text_File file = console::Make_Text_File(Keep(std::fopen("/dev/full", "w")), "full", File_Mode::Out_File);
    console::Make_Unbuffered(&file);
    return file;
  }

  // An input file on a directory: every read fails.
  Text_File Directory_Input() {
    return console::Make_Text_File(Keep(std::fopen("/", "r")), "directory", File_Mode::In_File);
  }

  // An unbuffered output file that records the block that each write hands to the system.
  Text_File Recording_Output() {
    cookie_io_functions_t functions{};
    functions.write = [](void* cookie, const char* bytes, std::size_t size) -> ssize_t {
      static_cast<std::vector<std::string>*>(cookie)->emplace_back(bytes, size);
      return static_cast<ssize_t>(size);
    };
    Text_File file = console::Make_Text_File(Keep(fopencookie(&writes_, "w", functions)), "recorder",
                                             File_Mode::Out_File);
    console::Make_Unbuffered(&file);
    return file;
  }
  const std::vector<std::string>& Writes() const { return writes_; }

  // An input file whose contents are made up as they are read: `count` copies of `fill`, then
  // `rest`. Nothing holds the whole of them.
  Text_File Generated_Input(std::size_t count, char fill, std::string rest) {
    generated_ = {count, fill, std::move(rest), 0};
    cookie_io_functions_t functions{};
    functions.read = [](void* cookie, char* bytes, std::size_t size) -> ssize_t {
      auto& source = *static_cast<Generated*>(cookie);
      std::size_t given = 0;
      for (; given < size && source.position < source.count + source.rest.size(); ++given, ++source.position) {
        bytes[given] = source.position < source.count ? source.fill : source.rest[source.position - source.count];
      }
      return static_cast<ssize_t>(given);
    };
    return console::Make_Text_File(Keep(fopencookie(&generated_, "r", functions)), "generated",
                                   File_Mode::In_File);
  }

  // Everything written to a file from Regular_Output so far; later writes go on after it.
  static std::string Written(const Text_File& file) {
    std::fflush(file.stream);
    const long end = std::ftell(file.stream);
    std::rewind(file.stream);
    std::string bytes = test_support::Read_All(file.stream);
    std::fseek(file.stream, end, SEEK_SET);
    return bytes;
  }

 private:
  struct Generated {
    std::size_t count;
    char fill;
    std::string rest;
    std::size_t position;
  };

  std::FILE* Keep(std::FILE* stream) {
    EXPECT_NE(stream, nullptr);
    if (stream != nullptr) streams_.push_back(stream);
    return stream;
  }

  std::vector<std::FILE*> streams_;
  std::vector<std::string> writes_;
  Generated generated_{};
};

// The counters of a file, as "page:line:col", for one-line comparisons.
inline std::string Counters(const Text_File& file) {
  return std::to_string(file.Page) + ":" + std::to_string(file.Line) + ":" + std::to_string(file.Col);
}

}  // namespace console_test
