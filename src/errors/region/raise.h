// Raising an occurrence: fill the current occurrence, then hand it to the innermost open region.
//
//   Raise_Exception(END_ERROR, "a-textio:1472");          // a raise with a text
//   Raise_Check_Failure(Check_Kind::Range_Check, "quimbel", 22);
#pragma once

#include <string_view>

#include "errors/identity/check_kinds.h"
#include "errors/identity/error_identity.h"
#include "errors/occurrence/occurrence.h"

namespace errors {

// Raises identity with the first 200 characters of message.
[[noreturn]] void Raise_Exception(const Error_Identity& identity, std::string_view message);

// Raise_Exception never returns, so it takes no pointer: a null one would have to return.
void Raise_Exception(const Error_Identity* identity, std::string_view message) = delete;

// Raise_Exception when an identity is given; with none it returns at once and raises nothing.
void Raise_Exception_If_Given(const Error_Identity* identity, std::string_view message);

// Raises identity with the location message "file:line reason" (reason may be null).
[[noreturn]] void Raise_With_Location_And_Msg(const Error_Identity& identity, const char* file, Integer line,
                                              const char* reason);

// Raises the identity of the check kind with its failed-check message.
[[noreturn]] void Raise_Check_Failure(Check_Kind kind, const char* file, Integer line);

// Raises identity with text (cut at 200) as its whole message, from a processor-fault handler.
[[noreturn]] void Raise_From_Signal_Handler(const Error_Identity& identity, const char* text);

// Raises the saved occurrence again, identity and message unchanged; an empty one does nothing.
void Reraise_Occurrence(const Occurrence& occurrence);

}  // namespace errors
