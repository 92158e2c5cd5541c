#include "per_input.h"

#include <cstdio>
#include <cstdlib>

#include "app/process_entry.h"
#include "app/quimbel.h"
#include "base/sanitizer_support.h"
#include "console/standard_files.h"
#include "errors/region/handled_region.h"
#include "errors/top_level/finalisation.h"
#include "errors/top_level/unhandled_exception.h"

namespace fuzz {
namespace {

constinit Input_Source inputs{};

// Where the input whose occurrence no region takes ends once reported: the resume context of the
// frame that runs the input, kept as a region's is.
constinit void** end_of_input = nullptr;

// The top-level handling, without the exit: the report, then the next input.
[[noreturn]] void Report_Then_End_Input() {
  errors::Report_Unhandled_Occurrence();
  base::Forget_Abandoned_Frames(end_of_input);
  __builtin_longjmp(end_of_input, 1);
}

// What start-up leaves for the dialogue, made again: standard input at its start, with nothing
// read ahead or put back and no end of file seen; the console files opened afresh; neither the
// top-level handling nor the finalisation begun.
void Begin_Next_Input() {
  // The C library may still hold bytes of the last input that it read ahead, and serve the rewind
  // from them although the file has been written over since: read to the end, it holds none, and
  // the rewind reads the file again.
  while (std::getc(stdin) != EOF) {
  }
  if (std::fseek(stdin, 0, SEEK_SET) != 0) std::abort();  // standard input is no regular file
  std::clearerr(stdin);
  console::Open_Standard_Files();
  errors::Rearm_Top_Level_Handling();
}

// Gives the status that the input's own process would end with. Never inlined: its frame is the
// one that an input's report resumes.
[[gnu::noinline]] int Run_One_Input() {
  void* resume[errors::Resume_Words];
  end_of_input = resume;
  inputs.dialogue_begins();
  int status = Normal_End_Status;
  if (__builtin_setjmp(resume) == 0) {
    app::quimbel();
    errors::Finalize();
  } else {
    status = Reported_End_Status;  // set after the resume: nothing before it kept it
  }
  inputs.input_ended(status);
  return status;
}

// The first input finds the process as its start-up left it; the process ends with the status of
// its last input.
void Run_Inputs() {
  errors::Set_Unhandled_Occurrence_Handling(Report_Then_End_Input);
  int status = Normal_End_Status;
  for (bool first = true; inputs.next(); first = false) {
    if (!first) Begin_Next_Input();
    status = Run_One_Input();
  }
  if (status != Normal_End_Status) std::exit(status);
}

}  // namespace

void Run_Per_Input(Input_Source source) {
  inputs = source;
  app::Run_Process(Run_Inputs);
}

}  // namespace fuzz
