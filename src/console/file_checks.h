// The status and mode checks that begin the console operations.
#pragma once

#include "console/text_file.h"

namespace console {

void Check_File_Open(const Text_File* file);     // STATUS_ERROR "s-fileio:155"
void Check_Read_Status(const Text_File* file);   // STATUS_ERROR "s-fileio:166", MODE_ERROR "s-fileio:168"
void Check_Write_Status(const Text_File* file);  // STATUS_ERROR "s-fileio:179", MODE_ERROR "s-fileio:181"

}  // namespace console
