#include <cfenv>

#include "errors/fault/floating_point.h"

namespace errors {

// The C library's default environment: every exception masked, round to nearest, no flags set.
void Reset_Floating_Point() { static_cast<void>(std::fesetenv(FE_DFL_ENV)); }

}  // namespace errors
