#include "errors/top_level/finalisation.h"

#include <csignal>

namespace errors {
namespace {

using Finalisation_Step = void (*)();
constinit Finalisation_Step finalisation_step = nullptr;
// Read by the top-level handling, which a fault may begin in the middle of the step.
constinit volatile std::sig_atomic_t finalisation_begun = 0;

}  // namespace

void Set_Finalisation_Step(void (*step)()) { finalisation_step = step; }

void Finalize() {
  if (finalisation_begun != 0) return;
  // Marked before the step runs: an occurrence leaving the step must not bring it back.
  finalisation_begun = 1;
  if (finalisation_step != nullptr) finalisation_step();
}

void Rearm_Finalisation() { finalisation_begun = 0; }

}  // namespace errors
