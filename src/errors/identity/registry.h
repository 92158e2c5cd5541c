// The registry of error identities: full name -> identity, exact and case-sensitive.
#pragma once

#include <cstddef>
#include <string_view>

#include "errors/identity/error_identity.h"

namespace errors {

// Enters the identity under its Full_Name; there is room for every identity. Callers guard
// against entering one twice; an identity entered already is left where it is.
void Register_Exception(const Error_Identity* identity);

// The identity registered under exactly this full name, or nullptr.
const Error_Identity* Lookup_Exception(std::string_view full_name);

}  // namespace errors
