// The kinds of failed run-time checks, each with its identity and reason.
#pragma once

#include <cstddef>

#include "errors/error_identity.h"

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

// The identity and reason of a check kind.
const Check_Kind_Info& Check_Kind_Of(Check_Kind kind);

}  // namespace errors
