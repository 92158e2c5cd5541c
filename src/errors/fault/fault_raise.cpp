#include "errors/fault/internal/fault_raise.h"

#include "errors/region/raise.h"
#include "errors/stack/main_stack.h"
#include "errors/top_level/fuzzing_findings.h"

namespace errors {
namespace {

// Volatile: the fault handler, re-entered by the probe's own fault, must find it set.
constinit volatile bool probe_mark = false;

// Reads one byte wherever the failing address points; the sanitizers must not check the address
// first, since the read is meant to fault when that page is not there.
[[gnu::noinline]] __attribute__((no_sanitize("address", "undefined"))) void Read_Byte_At(std::uintptr_t address) {
  static_cast<void>(*reinterpret_cast<const volatile unsigned char*>(address));
}

}  // namespace

bool Probing_After_Fault() { return probe_mark; }

void Raise_Fault(Fault_Code code, std::uintptr_t failing_address) {
  const Fault_Response response = Response_To_Fault(code, failing_address, probe_mark);
  if (response.probe) {
    probe_mark = true;
    // The page above, whatever size the system's pages are; a fault here re-enters the handler.
    Read_Byte_At(failing_address + Page_Size());
  }
  probe_mark = false;
  Abort_On_Finding(response.identity, response.message);
  Raise_From_Signal_Handler(*response.identity, response.message);
}

}  // namespace errors
