#include "console/integer_io.h"

#include "console/end_of_field.h"
#include "console/field_output.h"
#include "console/integer_image.h"
#include "console/literal_load.h"
#include "console/literal_scan.h"
#include "console/standard_files.h"
#include "errors/handled_region.h"
#include "errors/raise.h"
#include "errors/standard_identities.h"

namespace console {

constinit Field Default_Width = 11;
constinit Number_Base Default_Base = 10;

namespace {

using errors::Check_Kind;
using errors::Raise_Check_Failure;

constexpr Number_Base Min_Base = 2;
constexpr Number_Base Max_Base = 16;
constexpr Number_Base Decimal_Base = 10;

// Widths and bases outside their ranges would overrun the buffers or never end a digit loop.
void Check_Width(Field width) {
  if (width < 0 || width > Max_Field) Raise_Check_Failure(Check_Kind::Range_Check, "integer_io", __LINE__);
}

void Check_Base(Number_Base base) {
  if (base < Min_Base || base > Max_Base) {
    Raise_Check_Failure(Check_Kind::Range_Check, "integer_io", __LINE__);
  }
}

// In a field of fixed width the literal may stand after blanks.
std::size_t First_Non_Blank(std::string_view loaded) {
  std::size_t position = 0;
  while (position < loaded.size() && Is_Blank(loaded[position])) position += 1;
  return position;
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
  Put_Item(file, field);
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
