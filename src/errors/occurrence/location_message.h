// The message of a raise at a source location: "file:line reason", cut at 200 characters.
#pragma once

#include "errors/identity/error_identity.h"
#include "errors/occurrence/occurrence.h"

namespace errors {

// Makes the current occurrence `identity` with file, ":" and line (when line > 0 and both fit),
// then " " and reason (when reason is not null and at most 198 characters are already held).
void Set_Exception_C_Msg(const Error_Identity* identity, const char* file, Integer line, const char* reason);

// The same, into any occurrence; Set_Exception_C_Msg applies it to the current one.
void Set_Location_Message(Occurrence& occurrence, const Error_Identity* identity, const char* file,
                          Integer line, const char* reason);

}  // namespace errors
