/*
 * Keeps a field whole by breaking the line before it, never inside it.
 */
#include "console/field_output.h"

#include "console/file_checks.h"
#include "console/text_io.h"
#include "errors/raise.h"
#include "errors/standard_identities.h"

namespace console {

void Check_On_One_Line(Text_File* file, std::size_t length) {
  Check_Write_Status(file);
  if (file->Line_Length == 0) return;
  const auto line_length = static_cast<std::size_t>(file->Line_Length);
  if (length > line_length) errors::Raise_Exception(errors::LAYOUT_ERROR, "a-tigeau:85");
  // Col counts from 1: with lines of 80, a field of 11 fits at Col 70 (81 in all) but not at 71.
  if (static_cast<std::size_t>(file->Col) + length > line_length + 1) New_Line(file, 1);
}

void Put_Item(Text_File* file, std::string_view field) {
  Check_On_One_Line(file, field.size());
  Put(file, field);
}

}  // namespace console
