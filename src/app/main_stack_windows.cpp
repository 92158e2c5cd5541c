#include "app/main_stack.h"

namespace app {

// The executable's header reserves Main_Stack_Size for the main thread (the linker's --stack), and
// the platform commits it a page at a time behind its guard page: nothing to arrange at run time.
void Reserve_Main_Stack() {}

void Run_On_Main_Stack(void (*body)()) { body(); }

}  // namespace app
