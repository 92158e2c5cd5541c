// The number of identities entered so far: the registry exports it for the tests alone.
#pragma once

#include <cstddef>

namespace errors {

std::size_t Registered_Count();

}  // namespace errors
