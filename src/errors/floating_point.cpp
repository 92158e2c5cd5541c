#include "errors/floating_point.h"

#include <cfenv>

namespace errors {

void Reset_Floating_Point() {
  // The default environment has every floating-point exception masked (non-trapping).
  std::fesetenv(FE_DFL_ENV);
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace errors
