#include "errors/fault_handler.h"

namespace errors {

void Install_Fault_Handler() {}

}  // namespace errors
