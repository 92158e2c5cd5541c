/*
 * Runs atexit handlers and static destructors, but unwinds no stack frames.
 */
#include "errors/process_exit.h"

#include <cstdlib>

namespace errors {

void Exit_Process(int status) { std::exit(status); }

}  // namespace errors
