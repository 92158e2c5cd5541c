// The stream read that the loops over long input use: msvcrt's _getc_nolock, the inline read from
// the stream's buffer that takes no lock. The program has one thread, so the lock guards nothing.
#pragma once

#include <stdio.h>

namespace console {

// The next character code, or EOF at end of input or on a read error, as fgetc.
inline int Read_Unlocked(FILE* stream) { return _getc_nolock(stream); }

}  // namespace console
