// What a handled region keeps of the platform's own state, and the platform's part in opening a
// region, resuming it and carrying on after its handler has taken an occurrence. Chosen here once.
#pragma once

#if defined(_WIN32)
#include "errors/region_context_windows.h"
#else
#include "errors/region_context_linux.h"
#endif
