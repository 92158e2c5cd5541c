// The once-only finalisation that both a normal end and the top-level handling run.
#pragma once

namespace errors {

// The step that finalisation runs (the console shutdown); set once at start-up.
void Set_Finalisation_Step(void (*step)());

// Runs the finalisation step unless finalisation has already begun; never runs it twice.
void Finalize();

// Lets the next Finalize run the step again: for a harness that runs the dialogue once per input,
// in one process, before each input.
void Rearm_Finalisation();

}  // namespace errors
