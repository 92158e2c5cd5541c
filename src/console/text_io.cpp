#include "console/text_io.h"

#include <array>
#include <cstddef>
#include <cstdlib>

#include "base/retried_stdio.h"
#include "console/character_get.h"
#include "console/character_io.h"
#include "console/file_checks.h"
#include "console/standard_files.h"
#include "errors/identity/standard_identities.h"
#include "errors/region/raise.h"

namespace console {

using errors::Check_Kind;
using errors::Raise_Check_Failure;

namespace {

// Ends one line, and the page when the page is bounded and full.
void End_Line(Text_File* file) {
  Putc(LF, file);
  Advance(file->Line);
  if (file->Page_Length != 0 && file->Line > file->Page_Length) {
    Putc(FF, file);
    file->Line = 1;
    Advance(file->Page);
  }
}

// Put_Line hands its text and terminators to the stream as one block. A line that fits the stack
// block needs no storage; a longer one is built in a heap block that is kept for the next long
// line, so that a refused write, which leaves by a raise, leaves nothing behind to free.
constexpr std::size_t Stack_Block_Size = 256;

struct Long_Line_Block {
  char* bytes;
  std::size_t size;
};
constinit Long_Line_Block long_line_block{nullptr, 0};

char* Long_Block_Of(std::size_t size) {
  if (size > long_line_block.size) {
    void* const grown = std::realloc(long_line_block.bytes, size);
    // A failed allocation is STORAGE_ERROR, raised with a text of its own.
    if (grown == nullptr) errors::Raise_Exception(errors::STORAGE_ERROR, "heap exhausted");
    long_line_block = {static_cast<char*>(grown), size};
  }
  return long_line_block.bytes;
}

// The text, LF and, at the end of a bounded page, FF, in one Write_Buf.
void Write_Line_Block(Text_File* file, std::string_view text, bool page_full) {
  std::array<char, Stack_Block_Size> stack_block;
  const std::size_t size = text.size() + (page_full ? 2 : 1);
  char* const block = size <= stack_block.size() ? stack_block.data() : Long_Block_Of(size);
  std::size_t length = text.copy(block, text.size());
  block[length++] = static_cast<char>(LF);
  if (page_full) block[length++] = static_cast<char>(FF);
  Write_Buf(file, block, length);
}

}  // namespace

void Put(Text_File* file, char item) {
  Check_Write_Status(file);
  if (file->Line_Length != 0 && file->Col > file->Line_Length) New_Line(file, 1);
  if (base::Write_Char(static_cast<unsigned char>(item), file->stream) == EOF) {
    errors::Raise_Exception(errors::DEVICE_ERROR, "a-textio:983");
  }
  Advance(file->Col);
}

void Put(Text_File* file, std::string_view text) {
  Check_Write_Status(file);
  if (text.empty()) return;
  if (file->Line_Length == 0) {
    Write_Buf(file, text.data(), text.size());
    Advance(file->Col, text.size());
    return;
  }
  for (const char c : text) Put(file, c);
}

void New_Line(Text_File* file, Integer count) {
  if (count < 1) Raise_Check_Failure(Check_Kind::Constraint_Explicit_Raise, "a-textio", 835);
  Check_Write_Status(file);
  for (Integer i = 0; i < count; ++i) End_Line(file);
  file->Col = 1;
}

void Put_Line(Text_File* file, std::string_view text) {
  Check_Write_Status(file);
  if (file->Line_Length != 0) {
    Put(file, text);
    New_Line(file, 1);
    return;
  }
  const bool page_full = file->Page_Length != 0 && file->Line + 1 > file->Page_Length;
  if (page_full) {
    file->Line = 1;
    Advance(file->Page);
  } else {
    Advance(file->Line);
  }
  Write_Line_Block(file, text, page_full);
  file->Col = 1;
}

void Skip_Line(Text_File* file, Integer count) {
  if (count < 1) Raise_Check_Failure(Check_Kind::Constraint_Explicit_Raise, "a-textio", 1448);
  Check_Read_Status(file);
  for (Integer i = 0; i < count; ++i) {
    int c = Getc(file);
    if (c == EOF_Code) errors::Raise_Exception(errors::END_ERROR, "a-textio:1472");
    while (c != LF && c != EOF_Code) c = Getc(file);
    file->Col = 1;
    Advance(file->Line);
    if (file->Regular_File) {
      c = Getc(file);
      if (c == FF || c == EOF_Code) {
        Advance(file->Page);
        file->Line = 1;
      } else {
        Ungetc(c, file);
      }
    }
  }
}

char Get(Text_File* file) { return Get_Passing<No_Character>(file); }

void Put(std::string_view text) { Put(Current_Output, text); }
void Put(char item) { Put(Current_Output, item); }
void Put_Line(std::string_view text) { Put_Line(Current_Output, text); }
void New_Line(Integer count) { New_Line(Current_Output, count); }
void Skip_Line(Integer count) { Skip_Line(Current_Input, count); }
char Get() { return Get(Current_Input); }

Natural Col(const Text_File* file) {
  Check_File_Open(file);
  return file->Col;
}

Natural Line(const Text_File* file) {
  Check_File_Open(file);
  return file->Line;
}

Natural Page(const Text_File* file) {
  Check_File_Open(file);
  return file->Page;
}

}  // namespace console
