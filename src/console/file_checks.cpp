/*
 * Tells a file that is not open, seen here as a null pointer, from one in the wrong mode.
 */
#include "console/file_checks.h"

#include "errors/identity/standard_identities.h"
#include "errors/region/raise.h"

namespace console {

using errors::MODE_ERROR;
using errors::Raise_Exception;
using errors::STATUS_ERROR;

void Check_File_Open(const Text_File* file) {
  if (file == nullptr) Raise_Exception(STATUS_ERROR, "s-fileio:155");
}

void Check_Read_Status(const Text_File* file) {
  // Must come first, since the mode is read through the pointer.
  if (file == nullptr) Raise_Exception(STATUS_ERROR, "s-fileio:166");
  if (file->Mode != File_Mode::In_File) Raise_Exception(MODE_ERROR, "s-fileio:168");
}

void Check_Write_Status(const Text_File* file) {
  if (file == nullptr) Raise_Exception(STATUS_ERROR, "s-fileio:179");
  // Only In_File is refused; every other mode counts as writable.
  if (file->Mode == File_Mode::In_File) Raise_Exception(MODE_ERROR, "s-fileio:181");
}

}  // namespace console
