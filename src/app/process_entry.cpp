#include "app/process_entry.h"

#include "console/standard_files.h"
#include "errors/fault/fault_handler.h"
#include "errors/fault/floating_point.h"
#include "errors/identity/standard_identities.h"
#include "errors/region/handled_region.h"
#include "errors/region/raise.h"
#include "errors/stack/main_stack.h"
#include "errors/top_level/finalisation.h"
#include "errors/top_level/unhandled_exception.h"

namespace app {
namespace {

// The status of a normal end; nothing in the program changes it.
constinit int exit_status = 0;

}  // namespace

void Run_Process(void (*main_procedure)()) {
  // Before anything can raise: an occurrence that no region takes is reported, and ends the process.
  errors::Set_Unhandled_Occurrence_Handling(errors::Unhandled_Exception_Terminate);
  errors::Reset_Floating_Point();
  // Before anything else can fault, so that every fault from here on becomes an occurrence. And
  // before the stack: the handler's own stack is required, the mapped stack has a fallback, so the
  // memory goes first to what the program cannot start without.
  errors::Install_Fault_Handler();
  if (!errors::Reserve_Main_Stack()) errors::Raise_Exception(errors::STORAGE_ERROR, errors::Main_Stack_Refusal);
  errors::Register_Standard_Identities();
  console::Console_Startup();
  errors::Set_Finalisation_Step(console::Console_Shutdown);
  errors::Run_On_Main_Stack(main_procedure);
  errors::Finalize();
  errors::Exit_After_Normal_End(exit_status);
}

}  // namespace app
