// File descriptors as the harness uses them: every one close-on-exec, so that only the three a
// child is given reach the program.
#pragma once

#include <string>
#include <string_view>

namespace test_support::detail {

// "what: <the text of errno>".
std::string Errno_Text(const char* what);

// Closes the descriptor if it is open and marks it closed (-1).
void Close(int& descriptor);

void Set_Non_Blocking(int descriptor);

// Writes all the bytes, going on after an interruption; false on an error.
bool Write_All(int descriptor, std::string_view bytes);

// The two ends of a new pipe; false with `error` set on failure.
bool Make_Pipe(int& read_end, int& write_end, std::string& error);

// An unlinked temporary regular file, open for reading and writing; -1 with `error` set on failure.
int Make_Temporary_File(std::string& error);

int Open(const char* path, int flags, std::string& error);

// Everything in a regular file, from its start, whatever the descriptor's offset.
std::string Read_Whole_File(int descriptor);

}  // namespace test_support::detail
