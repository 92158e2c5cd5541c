// What the console layer needs of the platform beyond standard C stdio.
#pragma once

#include <cstdio>

namespace console {

// True exactly when the stream's descriptor has a file status that says "regular disk file".
bool Is_Regular_File(std::FILE* stream);

// Makes a write to a pipe whose reader has gone, or past the file-size limit, a refused write
// rather than a fatal signal.
void Refuse_Signalled_Writes();

}  // namespace console
