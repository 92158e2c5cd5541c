// The factorial dialogue: the main procedure, its recursive function and its own error identity.
#pragma once

#include "base/integer_types.h"
#include "errors/identity/error_identity.h"

namespace app {

// Registered as "QUIMBEL.FACTORIELLE_ERROR" on the first entry of quimbel.
extern const errors::Error_Identity FACTORIELLE_ERROR;

// Asks for N, writes N! (or the computation error), waits for one more line.
void quimbel();

// N! for a Natural N; a product beyond Natural becomes FACTORIELLE_ERROR "quimbel:17".
Natural Factorielle(Natural N);

}  // namespace app
