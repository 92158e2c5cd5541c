// The part of a region record that __builtin_setjmp fills, for the processor chosen at configure
// time (src/CMakeLists.txt); the portable count otherwise.
#pragma once

#if defined(QUIMBEL_RESUME_BUFFER)
#include QUIMBEL_RESUME_BUFFER
#else
#include "errors/resume_buffer_portable.h"
#endif
