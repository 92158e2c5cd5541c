#include <cstdint>

#include "app/quimbel.h"
#include "errors/identity/standard_identities.h"
#include "errors/region/handled_region.h"
#include "errors/region/raise.h"

namespace app {

// Each activation opens a region of its own; a raise reaches it by a non-local jump, so nothing
// here has a destructor. The body, which holds no array, captures N by value so that the region's
// frame is the activation's only frame; the handler, which always raises, returns Never, which
// lets that frame keep no copy of its caller's registers.
Natural Factorielle(Natural N) {
  return errors::Handled_Region_Without_Array<&errors::CONSTRAINT_ERROR>(
      [N]() -> Natural {
        const Natural Result = 1;
        if (N == 0) return Result;
        const std::int64_t product = std::int64_t{N} * Factorielle(N - 1);
        if (product > Integer_Last) errors::Raise_Check_Failure(errors::Check_Kind::Overflow_Check, "quimbel", 13);
        return static_cast<Natural>(product);
      },
      []() -> errors::Never { errors::Raise_Exception(FACTORIELLE_ERROR, "quimbel:17"); });
}

}  // namespace app
