#include "errors/check_kinds.h"

#include <array>
#include <cstddef>

#include "errors/standard_identities.h"

namespace errors {
namespace {

constexpr std::array<Check_Kind_Info, Check_Kind_Count> Check_Kinds{{
    {&CONSTRAINT_ERROR, "access check failed"},
    {&CONSTRAINT_ERROR, "access parameter is null"},
    {&CONSTRAINT_ERROR, "discriminant check failed"},
    {&CONSTRAINT_ERROR, "divide by zero"},
    {&CONSTRAINT_ERROR, "explicit raise"},
    {&CONSTRAINT_ERROR, "index check failed"},
    {&CONSTRAINT_ERROR, "invalid data"},
    {&CONSTRAINT_ERROR, "length check failed"},
    {&CONSTRAINT_ERROR, "overflow check failed"},
    {&CONSTRAINT_ERROR, "partition check failed"},
    {&CONSTRAINT_ERROR, "range check failed"},
    {&CONSTRAINT_ERROR, "tag check failed"},
    {&PROGRAM_ERROR, "access before elaboration"},
    {&PROGRAM_ERROR, "accessibility check failed"},
    {&PROGRAM_ERROR, "all guards closed"},
    {&PROGRAM_ERROR, "explicit raise"},
    {&PROGRAM_ERROR, "finalize raised exception"},
    {&PROGRAM_ERROR, "invalid data"},
    {&PROGRAM_ERROR, "misaligned address value"},
    {&PROGRAM_ERROR, "missing return"},
    {&PROGRAM_ERROR, "potentially blocking operation"},
    {&PROGRAM_ERROR, "stubbed subprogram called"},
    {&PROGRAM_ERROR, "unchecked union restriction"},
    {&STORAGE_ERROR, "empty storage pool"},
    {&STORAGE_ERROR, "explicit raise"},
    {&STORAGE_ERROR, "infinite recursion"},
    {&STORAGE_ERROR, "object too large"},
    {&STORAGE_ERROR, "restriction violation"},
}};

}  // namespace

const Check_Kind_Info& Check_Kind_Of(Check_Kind kind) {
  return Check_Kinds[static_cast<std::size_t>(kind)];
}

}  // namespace errors
