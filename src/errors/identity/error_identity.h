// Error identities: one static record per kind of error, compared by address.
//
//   if (Exception_Identity(occurrence) == &CONSTRAINT_ERROR) ...
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/integer_types.h"

namespace errors {

struct Error_Identity {
  // True only for identities that a catch-all handler must not take.
  bool Not_Handled_By_Others;
  // Characters of Full_Name plus one: the terminator is counted.
  Natural Name_Length;
  // The registered upper-case name, NUL-terminated.
  const char* Full_Name;
  // The registry's link to the identity entered after this one; null until it is entered. The
  // registry is threaded through the identities it holds, so it has no capacity to run out of.
  mutable const Error_Identity* Registry_Link = nullptr;

  // Full_Name without its terminator.
  constexpr std::string_view Name() const {
    return {Full_Name, static_cast<std::size_t>(Name_Length - 1)};
  }
};

// An identity for a full name held in a character array with its terminator.
template <std::size_t N>
constexpr Error_Identity Make_Identity(const char (&full_name)[N], bool not_handled_by_others = false) {
  return {not_handled_by_others, static_cast<Natural>(N), full_name};
}
template <std::size_t N>
constexpr Error_Identity Make_Identity(const std::array<char, N>& full_name, bool not_handled_by_others = false) {
  return {not_handled_by_others, static_cast<Natural>(N), full_name.data()};
}

// Joins NUL-terminated names at compile time ("STD" + ".TAGS." + "TAG_ERROR").
template <std::size_t A, std::size_t B>
constexpr std::array<char, A + B - 1> Join_Names(const std::array<char, A>& head, const char (&tail)[B]) {
  std::array<char, A + B - 1> joined{};
  for (std::size_t i = 0; i + 1 < A; ++i) joined[i] = head[i];
  for (std::size_t i = 0; i < B; ++i) joined[A - 1 + i] = tail[i];
  return joined;
}
template <std::size_t N>
constexpr std::array<char, N> Name_Array(const char (&name)[N]) {
  std::array<char, N> copy{};
  for (std::size_t i = 0; i < N; ++i) copy[i] = name[i];
  return copy;
}

}  // namespace errors
