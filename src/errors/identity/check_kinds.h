// The kinds of failed run-time checks, each with its number, its identity and its reason: the
// one place where they are decided.
#pragma once

#include <cstddef>
#include <iterator>

#include "errors/identity/error_identity.h"
#include "errors/identity/standard_identities.h"

namespace errors {

enum class Check_Kind : int {
  Access_Check = 0,
  Null_Access_Parameter = 1,
  Discriminant_Check = 2,
  Divide_By_Zero = 3,
  Constraint_Explicit_Raise = 4,
  Index_Check = 5,
  Constraint_Invalid_Data = 6,
  Length_Check = 7,
  Overflow_Check = 8,
  Partition_Check = 9,
  Range_Check = 10,
  Tag_Check = 11,
  Access_Before_Elaboration = 12,
  Accessibility_Check = 13,
  All_Guards_Closed = 14,
  Program_Explicit_Raise = 15,
  Finalize_Raised_Exception = 16,
  Program_Invalid_Data = 17,
  Misaligned_Address_Value = 18,
  Missing_Return = 19,
  Potentially_Blocking_Operation = 20,
  Stubbed_Subprogram_Called = 21,
  Unchecked_Union_Restriction = 22,
  Empty_Storage_Pool = 23,
  Storage_Explicit_Raise = 24,
  Infinite_Recursion = 25,
  Object_Too_Large = 26,
  Restriction_Violation = 27,  // the last: Check_Kind_Count follows from it
};

// The number of kinds: every kind above, numbered from 0 without a gap.
inline constexpr std::size_t Check_Kind_Count = static_cast<std::size_t>(Check_Kind::Restriction_Violation) + 1;

struct Check_Kind_Info {
  const Error_Identity* identity;
  const char* reason;
};

struct Check_Kind_Row {
  Check_Kind kind;
  Check_Kind_Info info;
};

// Each row names its kind, so that a row left out or out of place fails the build (see below)
// instead of leaving a kind without an identity.
inline constexpr Check_Kind_Row Check_Kind_Rows[] = {
    {Check_Kind::Access_Check, {&CONSTRAINT_ERROR, "access check failed"}},
    {Check_Kind::Null_Access_Parameter, {&CONSTRAINT_ERROR, "access parameter is null"}},
    {Check_Kind::Discriminant_Check, {&CONSTRAINT_ERROR, "discriminant check failed"}},
    {Check_Kind::Divide_By_Zero, {&CONSTRAINT_ERROR, "divide by zero"}},
    {Check_Kind::Constraint_Explicit_Raise, {&CONSTRAINT_ERROR, "explicit raise"}},
    {Check_Kind::Index_Check, {&CONSTRAINT_ERROR, "index check failed"}},
    {Check_Kind::Constraint_Invalid_Data, {&CONSTRAINT_ERROR, "invalid data"}},
    {Check_Kind::Length_Check, {&CONSTRAINT_ERROR, "length check failed"}},
    {Check_Kind::Overflow_Check, {&CONSTRAINT_ERROR, "overflow check failed"}},
    {Check_Kind::Partition_Check, {&CONSTRAINT_ERROR, "partition check failed"}},
    {Check_Kind::Range_Check, {&CONSTRAINT_ERROR, "range check failed"}},
    {Check_Kind::Tag_Check, {&CONSTRAINT_ERROR, "tag check failed"}},
    {Check_Kind::Access_Before_Elaboration, {&PROGRAM_ERROR, "access before elaboration"}},
    {Check_Kind::Accessibility_Check, {&PROGRAM_ERROR, "accessibility check failed"}},
    {Check_Kind::All_Guards_Closed, {&PROGRAM_ERROR, "all guards closed"}},
    {Check_Kind::Program_Explicit_Raise, {&PROGRAM_ERROR, "explicit raise"}},
    {Check_Kind::Finalize_Raised_Exception, {&PROGRAM_ERROR, "finalize raised exception"}},
    {Check_Kind::Program_Invalid_Data, {&PROGRAM_ERROR, "invalid data"}},
    {Check_Kind::Misaligned_Address_Value, {&PROGRAM_ERROR, "misaligned address value"}},
    {Check_Kind::Missing_Return, {&PROGRAM_ERROR, "missing return"}},
    {Check_Kind::Potentially_Blocking_Operation, {&PROGRAM_ERROR, "potentially blocking operation"}},
    {Check_Kind::Stubbed_Subprogram_Called, {&PROGRAM_ERROR, "stubbed subprogram called"}},
    {Check_Kind::Unchecked_Union_Restriction, {&PROGRAM_ERROR, "unchecked union restriction"}},
    {Check_Kind::Empty_Storage_Pool, {&STORAGE_ERROR, "empty storage pool"}},
    {Check_Kind::Storage_Explicit_Raise, {&STORAGE_ERROR, "explicit raise"}},
    {Check_Kind::Infinite_Recursion, {&STORAGE_ERROR, "infinite recursion"}},
    {Check_Kind::Object_Too_Large, {&STORAGE_ERROR, "object too large"}},
    {Check_Kind::Restriction_Violation, {&STORAGE_ERROR, "restriction violation"}},
};

// Row k is kind k, for every kind. (Whether an identity is null is not a constant once the
// sanitizers instrument the build; a row names its identity by address, so it cannot be.)
consteval bool Rows_Cover_Every_Kind_In_Order() {
  if (std::size(Check_Kind_Rows) != Check_Kind_Count) return false;
  for (std::size_t k = 0; k < Check_Kind_Count; ++k) {
    if (static_cast<std::size_t>(Check_Kind_Rows[k].kind) != k) return false;
  }
  return true;
}
static_assert(Rows_Cover_Every_Kind_In_Order(), "one row per check kind, in the order of their numbers");

// The identity and reason of a check kind.
constexpr const Check_Kind_Info& Check_Kind_Of(Check_Kind kind) {
  return Check_Kind_Rows[static_cast<std::size_t>(kind)].info;
}

}  // namespace errors
