// The fault-code table: the identity and message of every fault code, and the probe rule of the
// access violation.
#include "errors/fault/internal/fault_codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <string>

#include "errors/identity/standard_identities.h"

namespace {

using errors::Fault_Code;
using errors::Fault_Response;
using errors::Response_To_Fault;

std::string Hex(Fault_Code code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
  return text;
}

struct Row_Case {
  std::uint32_t code;
  const errors::Error_Identity* identity;
  std::string message;
};

// The fault codes with a fixed identity and message, and some codes of no listed kind.
const Row_Case Row_Cases[] = {
    {0x80000002, &errors::CONSTRAINT_ERROR, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0x80000004, &errors::PROGRAM_ERROR, "EXCEPTION_SINGLE_STEP"},
    {0xC0000025, &errors::PROGRAM_ERROR, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, &errors::PROGRAM_ERROR, "EXCEPTION_INVALID_DISPOSITION"},
    {0xC000008C, &errors::CONSTRAINT_ERROR, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, &errors::CONSTRAINT_ERROR, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, &errors::CONSTRAINT_ERROR, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC0000090, &errors::CONSTRAINT_ERROR, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, &errors::CONSTRAINT_ERROR, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, &errors::PROGRAM_ERROR, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, &errors::CONSTRAINT_ERROR, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC0000094, &errors::CONSTRAINT_ERROR, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095, &errors::CONSTRAINT_ERROR, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000096, &errors::PROGRAM_ERROR, "EXCEPTION_PRIV_INSTRUCTION"},
    {0xC00000FD, &errors::STORAGE_ERROR, "EXCEPTION_STACK_OVERFLOW"},
    {0xC000008F, &errors::PROGRAM_ERROR, "unhandled signal"},  // floating-point inexact result
    {0xC000001D, &errors::PROGRAM_ERROR, "unhandled signal"},  // illegal instruction
    {0x80000003, &errors::PROGRAM_ERROR, "unhandled signal"},  // breakpoint
    {0xE0000001, &errors::PROGRAM_ERROR, "unhandled signal"},
    {0x00000000, &errors::PROGRAM_ERROR, "unhandled signal"},
    {0xFFFFFFFF, &errors::PROGRAM_ERROR, "unhandled signal"},
};

TEST(Response_To_Fault, GivesEachCodeItsRowWhateverTheAddressAndTheProbeMark) {
  struct Circumstance {
    std::uintptr_t failing_address;
    bool probe_mark;
  };
  const Circumstance circumstances[] = {{0x1000, false}, {0x1001, false}, {0x1000, true}};
  for (const Row_Case& c : Row_Cases) {
    const auto code = static_cast<Fault_Code>(c.code);
    for (const Circumstance& at : circumstances) {
      const Fault_Response response = Response_To_Fault(code, at.failing_address, at.probe_mark);
      EXPECT_EQ(response.identity, c.identity) << Hex(code);
      EXPECT_EQ(std::string(response.message), c.message) << Hex(code);
      EXPECT_FALSE(response.probe) << Hex(code);
    }
  }
}

// A stack address as 64-bit Linux gives it, cut to the low half on 32-bit targets.
constexpr std::uintptr_t Stack_Address = static_cast<std::uintptr_t>(0x7ffd12d78ff8ULL);

TEST(Response_To_Fault, ProbesAnAccessViolationAtAWordAlignedAddress) {
  for (const std::uintptr_t address : {std::uintptr_t{0}, std::uintptr_t{4}, Stack_Address, ~std::uintptr_t{3}}) {
    const Fault_Response response = Response_To_Fault(Fault_Code::Access_Violation, address, false);
    EXPECT_TRUE(response.probe) << std::hex << address;
    // What is raised when the probe's read comes back.
    EXPECT_EQ(response.identity, &errors::STORAGE_ERROR) << std::hex << address;
    EXPECT_EQ(std::string(response.message), "stack overflow (or erroneous memory access)") << std::hex << address;
  }
}

TEST(Response_To_Fault, ReportsAnAccessViolationAtAMisalignedAddressWithoutProbing) {
  for (const std::uintptr_t address : {std::uintptr_t{1}, std::uintptr_t{2}, std::uintptr_t{3}, Stack_Address - 2,
                                       ~std::uintptr_t{0}}) {
    const Fault_Response response = Response_To_Fault(Fault_Code::Access_Violation, address, false);
    EXPECT_FALSE(response.probe) << std::hex << address;
    EXPECT_EQ(response.identity, &errors::PROGRAM_ERROR) << std::hex << address;
    EXPECT_EQ(std::string(response.message), "EXCEPTION_ACCESS_VIOLATION") << std::hex << address;
  }
}

// The probe's own read faulted: the access violation comes back with the mark still set.
TEST(Response_To_Fault, ReportsAnAccessViolationDuringTheProbeWithoutProbingAgain) {
  for (const std::uintptr_t address : {std::uintptr_t{0x1000}, std::uintptr_t{0x1001}}) {
    const Fault_Response response = Response_To_Fault(Fault_Code::Access_Violation, address, true);
    EXPECT_FALSE(response.probe) << std::hex << address;
    EXPECT_EQ(response.identity, &errors::PROGRAM_ERROR) << std::hex << address;
    EXPECT_EQ(std::string(response.message), "EXCEPTION_ACCESS_VIOLATION") << std::hex << address;
  }
}

// What a handler that sees exceptions before the platform's own dispatch may take: every listed
// fault, the access violation among them, and no other exception (a breakpoint, a C runtime's own).
TEST(Is_Listed_Fault, TakesTheTablesCodesAndLeavesEveryOther) {
  EXPECT_TRUE(errors::Is_Listed_Fault(Fault_Code::Access_Violation));
  for (const Row_Case& c : Row_Cases) {
    const auto code = static_cast<Fault_Code>(c.code);
    EXPECT_EQ(errors::Is_Listed_Fault(code), c.message != "unhandled signal") << Hex(code);
  }
  for (const std::uint32_t other : {0x40010006u, 0x406D1388u, 0xE06D7363u, 0xC0000409u}) {
    EXPECT_FALSE(errors::Is_Listed_Fault(static_cast<Fault_Code>(other))) << Hex(static_cast<Fault_Code>(other));
  }
}

}  // namespace
