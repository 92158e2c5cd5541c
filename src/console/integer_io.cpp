#include "console/integer_io.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "console/character_get.h"
#include "console/character_io.h"
#include "console/file_checks.h"
#include "console/integer_image.h"
#include "console/literal_scan.h"
#include "console/standard_files.h"
#include "console/text_io.h"
#include "errors/identity/standard_identities.h"
#include "errors/region/handled_region.h"
#include "errors/region/raise.h"

namespace console {

constinit Field Default_Width = 11;
constinit Number_Base Default_Base = Decimal_Base;

namespace {

using errors::Check_Kind;
using errors::Raise_Check_Failure;

// Widths and bases outside their ranges would overrun the buffers or never end a digit loop.
void Check_Width(Field width) {
  if (width < Min_Field || width > Max_Field) Raise_Check_Failure(Check_Kind::Range_Check, "integer_io", __LINE__);
}

void Check_Base(Number_Base base) {
  if (base < Min_Base || base > Max_Base) Raise_Check_Failure(Check_Kind::Range_Check, "integer_io", __LINE__);
}

// The load phase: the characters that can belong to a literal are taken from the file one at a
// time; the first character that cannot is pushed back and stays unread. It reads with the
// character primitives, raising with its own messages.

int Load_Getc(Text_File* file) { return Getc(file, "a-tigeau:103"); }

void Load_Ungetc(int code, Text_File* file) { Ungetc(code, file, "a-tigeau:474"); }

// The loaded characters: room for the widest field, which is also the longest literal read.
struct Literal_Buffer {
  std::array<char, Max_Field> chars;
  std::size_t length = 0;  // the load position: the number of characters stored

  std::string_view Text() const { return {chars.data(), length}; }
};

// Counts the column, then appends the character; a full buffer raises DATA_ERROR "a-tigeau:438"
// and the character is lost.
void Store_Char(Text_File* file, int code, Literal_Buffer& literal) {
  Advance(file->Col);
  if (literal.length == literal.chars.size()) errors::Raise_Exception(errors::DATA_ERROR, "a-tigeau:438");
  literal.chars[literal.length] = static_cast<char>(code);
  literal.length += 1;
}

// Stores the next character when it is one of accepted, else leaves it unread; true when stored.
bool Load(Text_File* file, Literal_Buffer& literal, std::string_view accepted) {
  const int code = Load_Getc(file);
  if (code != EOF_Code && accepted.find(static_cast<char>(code)) != std::string_view::npos) {
    Store_Char(file, code, literal);
    return true;
  }
  Load_Ungetc(code, file);
  return false;
}

// Stores a run of digits in which an underscore may follow a digit, never another underscore;
// false when the first character is no digit.
template <bool (*Is_Run_Digit)(int)>
bool Load_Run(Text_File* file, Literal_Buffer& literal) {
  int code = Load_Getc(file);
  if (!Is_Run_Digit(code)) {
    Load_Ungetc(code, file);
    return false;
  }
  for (;;) {
    Store_Char(file, code, literal);
    const bool after_digit = code != '_';
    code = Load_Getc(file);
    if (!Is_Run_Digit(code) && !(code == '_' && after_digit)) break;
  }
  Load_Ungetc(code, file);
  return true;
}

// A closing delimiter is loaded only when it is the same character as the opening one.
void Load_Based_Part(Text_File* file, Literal_Buffer& literal) {
  if (!Load(file, literal, "#:")) return;
  const char delimiter = literal.Text().back();
  Load_Run<Is_Extended_Digit>(file, literal);
  Load(file, literal, std::string_view{&delimiter, 1});
}

void Load_Exponent(Text_File* file, Literal_Buffer& literal) {
  if (!Load(file, literal, "Ee")) return;
  Load(file, literal, "+-");
  Load_Run<Is_Digit>(file, literal);
}

// Read check, then passes over blanks, line terminators and (on a regular file) page terminators,
// as the character Get would one call a character. End of input raises END_ERROR "a-textio:396".
void Load_Skip(Text_File* file) {
  const char c = Get_Passing<Is_Blank>(file);
  Load_Ungetc(static_cast<unsigned char>(c), file);
  Step_Back(file->Col);  // undoes the count that Get made for the character pushed back
}

// Load_Skip, then loads sign, digits, based part and exponent as far as they go.
void Load_Integer(Text_File* file, Literal_Buffer& literal) {
  Load_Skip(file);
  Load(file, literal, "+-");
  if (!Load_Run<Is_Digit>(file, literal)) return;
  Load_Based_Part(file, literal);
  Load_Exponent(file, literal);
}

// Read check, then loads up to width characters of whatever kind, stopping before a line
// terminator. End of input before the first character raises END_ERROR "a-textio:396".
void Load_Width(Text_File* file, Field width, Literal_Buffer& literal) {
  Check_Read_Status(file);
  for (Field i = 0; i < width; ++i) {
    const int code = Load_Getc(file);
    if (code == EOF_Code) {
      if (i == 0) errors::Raise_Exception(errors::END_ERROR, "a-textio:396");
      return;
    }
    if (code == LF) {
      Load_Ungetc(code, file);
      return;
    }
    Store_Char(file, code, literal);
  }
}

// In a field of fixed width the literal may stand after blanks.
std::size_t First_Non_Blank(std::string_view loaded) {
  std::size_t position = 0;
  while (position < loaded.size() && Is_Blank(loaded[position])) position += 1;
  return position;
}

// Every loaded character must have been used by the scan, which stopped at next. With width 0 any
// leftover raises DATA_ERROR "a-tigeau:61"; in a field of fixed width trailing blanks are allowed
// and any other leftover raises DATA_ERROR "a-tigeau:66".
void Check_End_Of_Field(std::string_view loaded, std::size_t next, Field width) {
  if (next >= loaded.size()) return;
  if (width == 0) errors::Raise_Exception(errors::DATA_ERROR, "a-tigeau:61");
  for (const char c : loaded.substr(next)) {
    if (!Is_Blank(c)) errors::Raise_Exception(errors::DATA_ERROR, "a-tigeau:66");
  }
}

// A literal that does not scan raises CONSTRAINT_ERROR, which Get turns into DATA_ERROR.
Integer Get_Int(Text_File* file, Field width) {
  Literal_Buffer literal;
  std::size_t start = 0;
  if (width == 0) {
    Load_Integer(file, literal);
  } else {
    Load_Width(file, width, literal);
    start = First_Non_Blank(literal.Text());
  }
  const Scan_Result scan = Scan_Integer(literal.Text(), start);
  if (!scan.valid) Raise_Check_Failure(Check_Kind::Constraint_Explicit_Raise, "integer_io", __LINE__);
  Check_End_Of_Field(literal.Text(), scan.next, width);
  return scan.value;
}

// Write check; then, on a file with bounded lines, a field longer than a line raises LAYOUT_ERROR
// "a-tigeau:85", and a field that would not fit in the rest of the line starts a new one.
void Check_On_One_Line(Text_File* file, std::size_t length) {
  Check_Write_Status(file);
  if (file->Line_Length == 0) return;
  const auto line_length = static_cast<std::size_t>(file->Line_Length);
  if (length > line_length) errors::Raise_Exception(errors::LAYOUT_ERROR, "a-tigeau:85");
  if (static_cast<std::size_t>(file->Col) + length > line_length + 1) New_Line(file, 1);
}

// The field is written as one text, kept on one line.
void Put_Int(Text_File* file, Integer item, Field width, Number_Base base) {
  Image_Buffer image;
  std::string_view field;
  if (base != Decimal_Base) {
    field = Set_Image_Based_Integer(item, width, base, image);
  } else if (width == 0) {
    field = Set_Image_Integer(item, image);
  } else {
    field = Set_Image_Width_Integer(item, width, image);
  }
  Check_On_One_Line(file, field.size());
  Put(file, field);
}

}  // namespace

Integer Get(Text_File* file, Field width) {
  Check_Width(width);
  return errors::Handled_Region<&errors::CONSTRAINT_ERROR>(
      [file, width] { return Get_Int(file, width); },
      []() -> Integer {
        errors::Raise_Exception(errors::DATA_ERROR, "a-tiinio:91 instantiated at a-inteio:20");
      });
}

Integer Get(Field width) { return Get(Current_Input, width); }

void Put(Text_File* file, Integer item, Field width, Number_Base base) {
  Check_Width(width);
  Check_Base(base);
  Put_Int(file, item, width, base);
}

void Put(Integer item, Field width, Number_Base base) { Put(Current_Output, item, width, base); }

}  // namespace console
