// Where user code cannot turn an alignment check on, there is nothing to turn off.
#include "errors/fault/linux/fault_context.h"

namespace errors {

void Clear_Alignment_Check() {}

}  // namespace errors
