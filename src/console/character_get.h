// The loop of the character Get, in a header so that the integer reader's skip of blanks runs the
// same loop with blanks passed over too: one read check, then one inline read a character, however
// long the run of blanks and terminators.
//
//   const char c = Get_Passing<Is_Blank>(file);   // the first character that is not a blank
#pragma once

#include "console/character_io.h"
#include "console/file_checks.h"
#include "console/text_file.h"
#include "errors/identity/standard_identities.h"
#include "errors/region/raise.h"

namespace console {

// What the character Get passes over besides the terminators: nothing.
constexpr bool No_Character(int) { return false; }

// Read check, then the next character that is neither a line terminator, nor on a regular file a
// page terminator, nor one that Passed_Over accepts. Col counts each character passed over and the
// one returned; LF and FF count Line and Page. End of input raises END_ERROR "a-textio:396".
template <bool (*Passed_Over)(int)>
char Get_Passing(Text_File* file) {
  Check_Read_Status(file);
  for (;;) {
    const int c = Getc(file);
    if (c == EOF_Code) errors::Raise_Exception(errors::END_ERROR, "a-textio:396");
    if (c == LF) {
      Advance(file->Line);
      file->Col = 1;
    } else if (c == FF && file->Regular_File) {
      Advance(file->Page);
      file->Line = 1;
    } else {
      Advance(file->Col);
      if (!Passed_Over(c)) return static_cast<char>(c);
    }
  }
}

}  // namespace console
