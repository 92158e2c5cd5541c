// The three standard console text files, the current input, output and error, start-up and shutdown.
#pragma once

#include "console/text_file.h"

namespace console {

// Null once the file is closed by the console shutdown.
extern Text_File* Standard_Input;
extern Text_File* Standard_Output;
extern Text_File* Standard_Error;

extern Text_File* Current_Input;
extern Text_File* Current_Output;
extern Text_File* Current_Error;

// Sets up the three files on the platform streams, makes them current, registers them for the
// shutdown and makes standard output and standard error unbuffered.
void Console_Startup();

// Sets up the three files' records on the platform streams, at page, line and column 1, makes them
// current and registers them for the shutdown: the start-up's part that a harness running the
// dialogue once per input, in one process, does again before each input.
void Open_Standard_Files();

// Closes every registered file, most recently registered first.
void Console_Shutdown();

// Switches the file's platform stream to unbuffered mode.
void Make_Unbuffered(Text_File* file);

// Runs the open check, clears the current reference that names the file, ends its last line if
// it is an output file, unregisters it (clearing its standard reference), and leaves `file` null.
void Close(Text_File*& file);

// Ends the last line of an output file whose Col is not 1; nothing for an input file.
void Terminate_Line(Text_File* file);

// Sets up a file record over any stream, as start-up does for the standard ones (also for tests).
Text_File Make_Text_File(std::FILE* stream, const char* name, File_Mode mode);

}  // namespace console
