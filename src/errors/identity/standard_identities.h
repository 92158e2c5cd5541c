// The identities that the language and the standard library declare, and their registration.
#pragma once

#include "errors/identity/error_identity.h"

namespace errors {

// The upper-case name of the standard library's root unit, which heads the input-output names.
inline constexpr char Library_Root_Name[] = "STD";

// Predefined identities.
extern const Error_Identity CONSTRAINT_ERROR;
extern const Error_Identity NUMERIC_ERROR;
extern const Error_Identity PROGRAM_ERROR;
extern const Error_Identity STORAGE_ERROR;
extern const Error_Identity TASKING_ERROR;
extern const Error_Identity ABORT_SIGNAL;

// Input-output identities, declared in the library's IO_EXCEPTIONS unit.
extern const Error_Identity STATUS_ERROR;
extern const Error_Identity MODE_ERROR;
extern const Error_Identity NAME_ERROR;
extern const Error_Identity USE_ERROR;
extern const Error_Identity DEVICE_ERROR;
extern const Error_Identity END_ERROR;
extern const Error_Identity DATA_ERROR;
extern const Error_Identity LAYOUT_ERROR;

// Declared in the library's TAGS unit.
extern const Error_Identity TAG_ERROR;

// Enters every identity above in the registry; called once at start-up.
void Register_Standard_Identities();

}  // namespace errors
