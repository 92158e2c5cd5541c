#include "app/process_entry.h"

#include <cstdlib>

#include "console/standard_files.h"
#include "errors/fault_handler.h"
#include "errors/finalisation.h"
#include "errors/floating_point.h"
#include "errors/main_stack.h"
#include "errors/standard_identities.h"

namespace app {
namespace {

// The status of a normal end; nothing in the program changes it.
constinit int exit_status = 0;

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
  std::exit(exit_status);  // the runtime's exit: its exit routines, every stream flushed
}

}  // namespace app
