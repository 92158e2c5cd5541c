// The process entry: the dialogue, run once in the life of the process.
#include "app/process_entry.h"
#include "app/quimbel.h"

namespace {

// Recorded at entry and never read: the program takes no arguments and reads no environment.
struct Process_Arguments {
  int count;
  char** vector;
  char** environment;
};
constinit Process_Arguments process_arguments{};

}  // namespace

int main(int argc, char** argv, char** envp) {
  process_arguments = {argc, argv, envp};
  app::Run_Process(app::quimbel);
}
