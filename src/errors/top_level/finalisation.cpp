#include "errors/top_level/finalisation.h"

namespace errors {
namespace {

using Finalisation_Step = void (*)();
constinit Finalisation_Step finalisation_step = nullptr;
constinit bool finalisation_begun = false;

}  // namespace

void Set_Finalisation_Step(void (*step)()) { finalisation_step = step; }

void Finalize() {
  if (finalisation_begun) return;
  // Marked before the step runs: an occurrence leaving the step must not bring it back.
  finalisation_begun = true;
  if (finalisation_step != nullptr) finalisation_step();
}

void Rearm_Finalisation() { finalisation_begun = false; }

}  // namespace errors
