// The process entry: start-up in its fixed order, the dialogue once, finalisation, exit.
#include "app/main_stack.h"
#include "app/quimbel.h"
#include "console/standard_files.h"
#include "errors/fault_handler.h"
#include "errors/finalisation.h"
#include "errors/floating_point.h"
#include "errors/process_exit.h"
#include "errors/standard_identities.h"

namespace {

// Recorded at entry and never read: the program takes no arguments and reads no environment.
struct Process_Arguments {
  int count;
  char** vector;
  char** environment;
};
constinit Process_Arguments process_arguments{};

// Nothing in the program changes it.
constinit int exit_status = errors::Normal_Exit_Status;

}  // namespace

int main(int argc, char** argv, char** envp) {
  process_arguments = {argc, argv, envp};
  app::Reserve_Main_Stack();
  errors::Reset_Floating_Point();
  errors::Install_Fault_Handler();
  errors::Register_Standard_Identities();
  console::Console_Startup();
  errors::Set_Finalisation_Step(console::Console_Shutdown);
  app::Run_On_Main_Stack(app::quimbel);
  errors::Finalize();
  errors::Exit_Process(exit_status);
}
