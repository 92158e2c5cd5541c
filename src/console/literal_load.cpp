#include "console/literal_load.h"

#include <cstdio>

#include "console/file_checks.h"
#include "console/text_io.h"
#include "errors/raise.h"
#include "errors/standard_identities.h"
#include "errors/stream_calls.h"

namespace console {
namespace {

using errors::Raise_Exception;

// Copies of the character primitives, raising with the load phase's own messages.

int Getc(Text_File* file) {
  const int code = errors::Read_Char(file->stream);
  if (code == EOF_Code && std::ferror(file->stream) != 0) {
    Raise_Exception(errors::DEVICE_ERROR, "a-tigeau:103");
  }
  return code;
}

void Ungetc(int code, Text_File* file) {
  if (code == EOF_Code) return;
  if (std::ungetc(code, file->stream) == EOF) Raise_Exception(errors::DEVICE_ERROR, "a-tigeau:474");
}

constexpr bool Is_Digit(int code) { return code >= '0' && code <= '9'; }

constexpr bool Is_Extended_Digit(int code) {
  return Is_Digit(code) || (code >= 'A' && code <= 'F') || (code >= 'a' && code <= 'f');
}

// Stores the next character when it is one of accepted, else leaves it unread; true when stored.
bool Load(Text_File* file, Literal_Buffer& literal, std::string_view accepted) {
  const int code = Getc(file);
  if (code != EOF_Code && accepted.find(static_cast<char>(code)) != std::string_view::npos) {
    Store_Char(file, code, literal);
    return true;
  }
  Ungetc(code, file);
  return false;
}

// Stores a run of digits in which an underscore may follow a digit, never another underscore;
// false when the first character is no digit.
template <bool (*Is_Run_Digit)(int)>
bool Load_Run(Text_File* file, Literal_Buffer& literal) {
  int code = Getc(file);
  if (!Is_Run_Digit(code)) {
    Ungetc(code, file);
    return false;
  }
  for (;;) {
    Store_Char(file, code, literal);
    const bool after_digit = code != '_';
    code = Getc(file);
    if (!Is_Run_Digit(code) && !(code == '_' && after_digit)) break;
  }
  Ungetc(code, file);
  return true;
}

bool Load_Digits(Text_File* file, Literal_Buffer& literal) { return Load_Run<Is_Digit>(file, literal); }

bool Load_Extended_Digits(Text_File* file, Literal_Buffer& literal) {
  return Load_Run<Is_Extended_Digit>(file, literal);
}

// A closing delimiter is loaded only when it is the same character as the opening one.
void Load_Based_Part(Text_File* file, Literal_Buffer& literal) {
  if (!Load(file, literal, "#:")) return;
  const char delimiter = literal.Text().back();
  Load_Extended_Digits(file, literal);
  Load(file, literal, std::string_view{&delimiter, 1});
}

void Load_Exponent(Text_File* file, Literal_Buffer& literal) {
  if (!Load(file, literal, "Ee")) return;
  Load(file, literal, "+-");
  Load_Digits(file, literal);
}

}  // namespace

void Store_Char(Text_File* file, int code, Literal_Buffer& literal) {
  Advance(file->Col);
  if (literal.length == literal.chars.size()) Raise_Exception(errors::DATA_ERROR, "a-tigeau:438");
  literal.chars[literal.length] = static_cast<char>(code);
  literal.length += 1;
}

void Load_Skip(Text_File* file) {
  Check_Read_Status(file);
  char c = Get(file);
  while (Is_Blank(c)) c = Get(file);
  Ungetc(static_cast<unsigned char>(c), file);
  Step_Back(file->Col);  // undoes the count that Get made for the character pushed back
}

void Load_Integer(Text_File* file, Literal_Buffer& literal) {
  Load_Skip(file);
  Load(file, literal, "+-");
  if (!Load_Digits(file, literal)) return;
  Load_Based_Part(file, literal);
  Load_Exponent(file, literal);
}

void Load_Width(Text_File* file, Field width, Literal_Buffer& literal) {
  Check_Read_Status(file);
  for (Field i = 0; i < width; ++i) {
    const int code = Getc(file);
    if (code == EOF_Code) {
      if (i == 0) Raise_Exception(errors::END_ERROR, "a-textio:396");
      return;
    }
    if (code == LF) {
      Ungetc(code, file);
      return;
    }
    Store_Char(file, code, literal);
  }
}

}  // namespace console
