// The processor-fault handler, which turns faults (stack exhaustion among them) into occurrences.
#pragma once

namespace errors {

// Installs the handler once; later calls do nothing.
void Install_Fault_Handler();

}  // namespace errors
