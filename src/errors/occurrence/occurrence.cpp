/*
 * Keeps the current occurrence in static storage, so filling it needs no allocation. A message
 * view points into its occurrence and shows changed text once that is refilled; Save_Occurrence
 * makes a copy that lasts.
 */
#include "errors/occurrence/occurrence.h"

#include <algorithm>
#include <cstddef>

namespace errors {
namespace {

constinit Occurrence current_occurrence;

}  // namespace

Occurrence& Current_Occurrence() { return current_occurrence; }

void Save_Occurrence(Occurrence& target, const Occurrence& source) {
  target.Id = source.Id;
  target.Msg_Length = source.Msg_Length;
  target.Msg = source.Msg;
}

const Error_Identity* Exception_Identity(const Occurrence& occurrence) { return occurrence.Id; }

std::string_view Exception_Name(const Occurrence& occurrence) {
  return occurrence.Id == nullptr ? std::string_view{} : occurrence.Id->Name();
}

std::string_view Exception_Message(const Occurrence& occurrence) {
  return {occurrence.Msg.data(), static_cast<std::size_t>(occurrence.Msg_Length)};
}

void Set_Occurrence(Occurrence& occurrence, const Error_Identity* identity, std::string_view text) {
  // The length is cut before it is narrowed to Natural, so a huge text cannot overflow it: 250
  // characters become 200.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(Max_Message_Length));
  occurrence.Id = identity;
  std::copy_n(text.data(), length, occurrence.Msg.data());
  occurrence.Msg_Length = static_cast<Natural>(length);
}

}  // namespace errors
