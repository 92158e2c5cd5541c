// Console text files over temporary streams, for the tests of integer input and output.
//
//   Input_File input("12abc\n");       // a regular file (tmpfile) holding the bytes
//   Get(input.file(), 0);              // 12
//   EXPECT_EQ(input.Rest(), "abc\n");  // what stays unread
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "console/standard_files.h"
#include "console/text_file.h"
#include "support/bytes/read_all.h"

namespace test_support {

// An input file over a stream, by default a tmpfile holding the bytes; closed with the object.
class Input_File {
 public:
  explicit Input_File(std::string_view bytes) : Input_File(Regular_Stream(bytes)) {}
  explicit Input_File(std::FILE* stream)
      : stream_(stream), record_(console::Make_Text_File(stream_, "input", console::File_Mode::In_File)) {}
  Input_File(const Input_File&) = delete;
  Input_File& operator=(const Input_File&) = delete;
  ~Input_File() { std::fclose(stream_); }

  console::Text_File* file() { return &record_; }

  // Reads everything that is left.
  std::string Rest() { return Read_All(stream_); }

 private:
  static std::FILE* Regular_Stream(std::string_view bytes) {
    std::FILE* stream = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);
    return stream;
  }

  std::FILE* stream_;
  console::Text_File record_;
};

class Output_File {
 public:
  Output_File()
      : stream_(std::tmpfile()),
        record_(console::Make_Text_File(stream_, "output", console::File_Mode::Out_File)) {}
  Output_File(const Output_File&) = delete;
  Output_File& operator=(const Output_File&) = delete;
  ~Output_File() { std::fclose(stream_); }

  console::Text_File* file() { return &record_; }
  std::FILE* stream() { return stream_; }

  // Everything written so far; the stream is left at its end.
  std::string Written() {
    std::fflush(stream_);
    std::rewind(stream_);
    return Read_All(stream_);
  }

 private:
  std::FILE* stream_;
  console::Text_File record_;
};

}  // namespace test_support
