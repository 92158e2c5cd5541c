#include "app/main_stack.h"

namespace app {

void Reserve_Main_Stack() {}

void Run_On_Main_Stack(void (*body)()) { body(); }

}  // namespace app
