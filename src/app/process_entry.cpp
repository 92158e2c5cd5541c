#include "app/process_entry.h"

#include "console/standard_files.h"
#include "errors/fault_handler.h"
#include "errors/finalisation.h"
#include "errors/floating_point.h"
#include "errors/main_stack.h"
#include "errors/process_exit.h"
#include "errors/standard_identities.h"

namespace app {
namespace {

// Nothing in the program changes it.
constinit int exit_status = errors::Normal_Exit_Status;

}  // namespace

void Run_Process(void (*main_procedure)()) {
  errors::Reserve_Main_Stack();
  errors::Reset_Floating_Point();
  // Before anything else can fault, so that every fault from here on becomes an occurrence.
  errors::Install_Fault_Handler();
  errors::Register_Standard_Identities();
  console::Console_Startup();
  errors::Set_Finalisation_Step(console::Console_Shutdown);
  errors::Run_On_Main_Stack(main_procedure);
  errors::Finalize();
  errors::Exit_Process(exit_status);
}

}  // namespace app
