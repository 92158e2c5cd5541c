#include "console/standard_files.h"

#include <array>
#include <cstddef>

#include "console/file_checks.h"
#include "console/stream_platform.h"
#include "console/text_io.h"

namespace console {
namespace {

constinit Text_File standard_input_record{};
constinit Text_File standard_output_record{};
constinit Text_File standard_error_record{};

// The references of the files that the start-up registers, in the order of their registration.
constexpr std::array Standard_References{&Standard_Input, &Standard_Output, &Standard_Error};

// The files that the shutdown closes: the start-up fills the list whole, and a close only takes
// files out, so it has room for every file it can hold.
constinit std::array<Text_File**, Standard_References.size()> registered{};
constinit std::size_t registered_count = 0;

// Drops the file from the shutdown's list and clears the standard reference that named it.
void Unregister_File(const Text_File* file) {
  for (std::size_t i = 0; i < registered_count; ++i) {
    if (*registered[i] != file) continue;
    *registered[i] = nullptr;
    for (std::size_t j = i + 1; j < registered_count; ++j) registered[j - 1] = registered[j];
    --registered_count;
    return;
  }
}

void Forget_Current(const Text_File* file) {
  for (Text_File** current : {&Current_Input, &Current_Output, &Current_Error}) {
    if (*current == file) *current = nullptr;
  }
}

}  // namespace

constinit Text_File* Standard_Input = nullptr;
constinit Text_File* Standard_Output = nullptr;
constinit Text_File* Standard_Error = nullptr;

constinit Text_File* Current_Input = nullptr;
constinit Text_File* Current_Output = nullptr;
constinit Text_File* Current_Error = nullptr;

Text_File Make_Text_File(std::FILE* stream, const char* name, File_Mode mode) {
  return Text_File{stream, name, mode, Is_Regular_File(stream), 1, 1, 1, 0, 0};
}

void Make_Unbuffered(Text_File* file) { std::setvbuf(file->stream, nullptr, _IONBF, 0); }

void Open_Standard_Files() {
  standard_error_record = Make_Text_File(stderr, "*stderr", File_Mode::Out_File);
  standard_input_record = Make_Text_File(stdin, "*stdin", File_Mode::In_File);
  standard_output_record = Make_Text_File(stdout, "*stdout", File_Mode::Out_File);
  Standard_Input = &standard_input_record;
  Standard_Output = &standard_output_record;
  Standard_Error = &standard_error_record;

  Current_Input = Standard_Input;
  Current_Output = Standard_Output;
  Current_Error = Standard_Error;
  registered = Standard_References;
  registered_count = registered.size();
}

void Console_Startup() {
  Refuse_Signalled_Writes();
  Open_Standard_Files();
  Make_Unbuffered(Standard_Output);
  Make_Unbuffered(Standard_Error);
}

void Terminate_Line(Text_File* file) {
  Check_File_Open(file);
  if (file->Mode == File_Mode::In_File) return;
  if (file->Col != 1) New_Line(file, 1);
}

void Close(Text_File*& file) {
  // `file` may be one of the references cleared below (Close(Current_Output)): work on a copy.
  Text_File* const closing = file;
  Check_File_Open(closing);
  Forget_Current(closing);
  Terminate_Line(closing);
  Unregister_File(closing);
  file = nullptr;
}

void Console_Shutdown() {
  while (registered_count > 0) Close(*registered[registered_count - 1]);
}

}  // namespace console
