/*
 * Builds the message directly in the occurrence's fixed array, with no allocation: each step
 * appends at Msg_Length and advances it. Texts are cut at the limit, whereas a line number goes in
 * whole or not at all, so a shortened number never misleads.
 */
#include "errors/occurrence/location_message.h"

#include <array>
#include <cstddef>

#include "base/digits.h"

namespace errors {
namespace {

// Appends characters of a NUL-terminated text until it ends or the message is full.
void Append_Text(Occurrence& occurrence, const char* text) {
  // The text is read at once, so it must not be null; the length test comes before each write.
  for (const char* c = text; *c != '\0' && occurrence.Msg_Length < Max_Message_Length; ++c) {
    occurrence.Msg[static_cast<std::size_t>(occurrence.Msg_Length++)] = *c;
  }
}

// Appends ":" and the digits of the line (above 0), both or neither.
void Append_Line(Occurrence& occurrence, Integer line) {
  std::array<char, Max_Digits<Integer>(10)> digits;
  char* const end = digits.data() + digits.size();
  const char* const first = Put_Digits_Backward(static_cast<Unsigned>(line), 10, end);
  const Natural needed = static_cast<Natural>(end - first) + 1;
  if (occurrence.Msg_Length > Max_Message_Length - needed) return;
  occurrence.Msg[static_cast<std::size_t>(occurrence.Msg_Length++)] = ':';
  for (const char* digit = first; digit != end; ++digit) {
    occurrence.Msg[static_cast<std::size_t>(occurrence.Msg_Length++)] = *digit;
  }
}

}  // namespace

void Set_Location_Message(Occurrence& occurrence, const Error_Identity* identity, const char* file,
                          Integer line, const char* reason) {
  occurrence.Id = identity;
  occurrence.Msg_Length = 0;
  Append_Text(occurrence, file);
  if (line > 0) Append_Line(occurrence, line);
  // Two free places are required, so the space is always followed by room for one character of the
  // reason.
  if (reason != nullptr && occurrence.Msg_Length <= Max_Message_Length - 2) {
    occurrence.Msg[static_cast<std::size_t>(occurrence.Msg_Length++)] = ' ';
    Append_Text(occurrence, reason);
  }
}

void Set_Exception_C_Msg(const Error_Identity* identity, const char* file, Integer line, const char* reason) {
  Set_Location_Message(Current_Occurrence(), identity, file, line, reason);
}

}  // namespace errors
