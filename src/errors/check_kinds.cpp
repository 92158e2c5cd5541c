#include "errors/check_kinds.h"

#include <array>
#include <cstddef>

#include "errors/standard_identities.h"

namespace errors {
namespace {

struct Check_Kind_Row {
  Check_Kind kind;
  Check_Kind_Info info;
};

// Each row names its kind, so that a row left out or out of place fails the build (see below)
// instead of leaving a kind without an identity.
constexpr Check_Kind_Row Check_Kind_Rows[] = {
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
constexpr bool Rows_Cover_Every_Kind_In_Order() {
  if (std::size(Check_Kind_Rows) != Check_Kind_Count) return false;
  for (std::size_t k = 0; k < Check_Kind_Count; ++k) {
    if (static_cast<std::size_t>(Check_Kind_Rows[k].kind) != k) return false;
  }
  return true;
}
static_assert(Rows_Cover_Every_Kind_In_Order(), "one row per check kind, in the order of their numbers");

}  // namespace

const Check_Kind_Info& Check_Kind_Of(Check_Kind kind) {
  return Check_Kind_Rows[static_cast<std::size_t>(kind)].info;
}

}  // namespace errors
