// Error occurrences, the single current occurrence, and the operations that read them.
#pragma once

#include <array>
#include <string_view>

#include "errors/identity/error_identity.h"

namespace errors {

inline constexpr Natural Max_Message_Length = 200;

struct Occurrence {
  const Error_Identity* Id = nullptr;  // none in an empty occurrence
  Natural Msg_Length = 0;              // 0 .. Max_Message_Length
  std::array<char, Max_Message_Length> Msg{};
};

// The one occurrence that every raise fills in place; empty at start-up.
Occurrence& Current_Occurrence();

// Copies identity, message length and message from source to target.
void Save_Occurrence(Occurrence& target, const Occurrence& source);

const Error_Identity* Exception_Identity(const Occurrence& occurrence);

// The identity's full name without its terminator; empty for an empty occurrence.
std::string_view Exception_Name(const Occurrence& occurrence);

// The first Msg_Length characters of Msg.
std::string_view Exception_Message(const Occurrence& occurrence);

// Makes the occurrence that identity with the first Max_Message_Length characters of text.
void Set_Occurrence(Occurrence& occurrence, const Error_Identity* identity, std::string_view text);

}  // namespace errors
