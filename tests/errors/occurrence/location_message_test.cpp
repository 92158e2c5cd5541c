// The message of a raise at a source location, and of every kind of failed check.
#include "errors/occurrence/location_message.h"

#include <gtest/gtest.h>

#include <string>

#include "errors/identity/check_kinds.h"
#include "errors/identity/standard_identities.h"
#include "errors/occurrence/occurrence.h"
#include "errors/region/raise.h"
#include "support/harness/raised.h"

namespace {

using errors::Check_Kind;
using errors::Current_Occurrence;
using errors::Exception_Message;

// Builds a file name of an exact length, so that the cases can land on either side of the limit of
// 200.
std::string Name_Of(std::size_t length) { return std::string(length, 'f'); }

struct Location_Case {
  std::string file;
  Integer line;
  const char* reason;  // null: absent
  std::string want;
};

// Gives the size of the file name and not its text, as 250 equal letters would say nothing in a
// failure report; an absent reason reads differently from an empty one.
std::string Describe(const Location_Case& c) {
  return "file of " + std::to_string(c.file.size()) + " characters, line " + std::to_string(c.line) +
         ", reason " + (c.reason == nullptr ? "absent" : "\"" + std::string(c.reason) + "\"");
}

TEST(Set_Exception_C_Msg, BuildsFileLineAndReasonWithinTwoHundredCharacters) {
  // The parts go in from left to right, each against the room that is left. With 195 characters, a
  // colon and 5 digits would make 201, so the number is dropped and the blank with 4 letters of
  // the reason fills the message to 200. With 194 the number fits exactly.
  const Location_Case cases[] = {
      {"quimbel", 22, "range check failed", "quimbel:22 range check failed"},
      {"quimbel", 17, nullptr, "quimbel:17"},
      {"a-textio", 100, nullptr, "a-textio:100"},  // zeros inside the number are kept
      {"f", Integer_Last, nullptr, "f:2147483647"},
      {"", 5, "r", ":5 r"},
      // A line of 0 or below gives no colon and no number; the reason still follows.
      {"quimbel", 0, nullptr, "quimbel"},
      {"quimbel", -5, nullptr, "quimbel"},
      {"quimbel", Integer_First, nullptr, "quimbel"},
      {"quimbel", 0, "explicit raise", "quimbel explicit raise"},
      // A present but empty reason leaves its blank.
      {"quimbel", 17, "", "quimbel:17 "},
      // The file name fills the message: nothing else goes in.
      {Name_Of(200), 12, "range check failed", Name_Of(200)},
      {Name_Of(250), 12, "range check failed", Name_Of(200)},
      // The line fits exactly; the reason does not start.
      {Name_Of(194), 12345, "explicit raise", Name_Of(194) + ":12345"},
      {Name_Of(189), Integer_Last, nullptr, Name_Of(189) + ":2147483647"},
      {Name_Of(198), 7, "explicit raise", Name_Of(198) + ":7"},
      {Name_Of(197), 7, "explicit raise", Name_Of(197) + ":7"},
      {Name_Of(196), 99, "explicit raise", Name_Of(196) + ":99"},
      // Colon and digits go in together or not at all; the reason may then still start.
      {Name_Of(195), 12345, "explicit raise", Name_Of(195) + " expl"},
      {Name_Of(190), Integer_Last, nullptr, Name_Of(190)},
      {Name_Of(199), 7, "explicit raise", Name_Of(199)},
      // The reason is cut at 200.
      {Name_Of(190), 7, "range check failed", Name_Of(190) + ":7 range c"},
      {Name_Of(198), 0, "explicit raise", Name_Of(198) + " e"},
      {Name_Of(199), 0, "explicit raise", Name_Of(199)},
  };
  for (const Location_Case& c : cases) {
    // Each pass overwrites the occurrence that the one before it set, so nothing of a longer
    // message may remain in a shorter one.
    errors::Set_Exception_C_Msg(&errors::END_ERROR, c.file.c_str(), c.line, c.reason);
    EXPECT_EQ(Exception_Message(Current_Occurrence()), c.want) << Describe(c);
    EXPECT_EQ(Current_Occurrence().Id, &errors::END_ERROR) << Describe(c);
  }
}

// Run_Capturing would record a raise; here the body returns, and the occurrence it set is read
// afterwards, outside the capture.
TEST(Set_Exception_C_Msg, SetsTheOccurrenceWithoutRaising) {
  const test_support::Raised raised = test_support::Run_Capturing([] {
    errors::Set_Exception_C_Msg(&errors::PROGRAM_ERROR, "quimbel", 3, nullptr);
  });
  EXPECT_FALSE(raised.raised);
  EXPECT_EQ(Current_Occurrence().Id, &errors::PROGRAM_ERROR);
  EXPECT_EQ(Exception_Message(Current_Occurrence()), "quimbel:3");
}

// One row for each kind; the expected message is put together from the location and this reason.
struct Check_Case {
  Check_Kind kind;
  const errors::Error_Identity* identity;
  const char* reason;
};

// The same reason text serves several identities, explicit raise for three and invalid data for
// two, so identity and message are both compared.
TEST(Raise_Check_Failure, RaisesTheKindsIdentityWithLocationAndReason) {
  const Check_Case cases[] = {
      {Check_Kind::Access_Check, &errors::CONSTRAINT_ERROR, "access check failed"},
      {Check_Kind::Null_Access_Parameter, &errors::CONSTRAINT_ERROR, "access parameter is null"},
      {Check_Kind::Discriminant_Check, &errors::CONSTRAINT_ERROR, "discriminant check failed"},
      {Check_Kind::Divide_By_Zero, &errors::CONSTRAINT_ERROR, "divide by zero"},
      {Check_Kind::Constraint_Explicit_Raise, &errors::CONSTRAINT_ERROR, "explicit raise"},
      {Check_Kind::Index_Check, &errors::CONSTRAINT_ERROR, "index check failed"},
      {Check_Kind::Constraint_Invalid_Data, &errors::CONSTRAINT_ERROR, "invalid data"},
      {Check_Kind::Length_Check, &errors::CONSTRAINT_ERROR, "length check failed"},
      {Check_Kind::Overflow_Check, &errors::CONSTRAINT_ERROR, "overflow check failed"},
      {Check_Kind::Partition_Check, &errors::CONSTRAINT_ERROR, "partition check failed"},
      {Check_Kind::Range_Check, &errors::CONSTRAINT_ERROR, "range check failed"},
      {Check_Kind::Tag_Check, &errors::CONSTRAINT_ERROR, "tag check failed"},
      {Check_Kind::Access_Before_Elaboration, &errors::PROGRAM_ERROR, "access before elaboration"},
      {Check_Kind::Accessibility_Check, &errors::PROGRAM_ERROR, "accessibility check failed"},
      {Check_Kind::All_Guards_Closed, &errors::PROGRAM_ERROR, "all guards closed"},
      {Check_Kind::Program_Explicit_Raise, &errors::PROGRAM_ERROR, "explicit raise"},
      {Check_Kind::Finalize_Raised_Exception, &errors::PROGRAM_ERROR, "finalize raised exception"},
      {Check_Kind::Program_Invalid_Data, &errors::PROGRAM_ERROR, "invalid data"},
      {Check_Kind::Misaligned_Address_Value, &errors::PROGRAM_ERROR, "misaligned address value"},
      {Check_Kind::Missing_Return, &errors::PROGRAM_ERROR, "missing return"},
      {Check_Kind::Potentially_Blocking_Operation, &errors::PROGRAM_ERROR, "potentially blocking operation"},
      {Check_Kind::Stubbed_Subprogram_Called, &errors::PROGRAM_ERROR, "stubbed subprogram called"},
      {Check_Kind::Unchecked_Union_Restriction, &errors::PROGRAM_ERROR, "unchecked union restriction"},
      {Check_Kind::Empty_Storage_Pool, &errors::STORAGE_ERROR, "empty storage pool"},
      {Check_Kind::Storage_Explicit_Raise, &errors::STORAGE_ERROR, "explicit raise"},
      {Check_Kind::Infinite_Recursion, &errors::STORAGE_ERROR, "infinite recursion"},
      {Check_Kind::Object_Too_Large, &errors::STORAGE_ERROR, "object too large"},
      {Check_Kind::Restriction_Violation, &errors::STORAGE_ERROR, "restriction violation"},
  };
  // Stops the test when a kind has been added without a row, or the other way round.
  ASSERT_EQ(std::size(cases), errors::Check_Kind_Count);
  // The count is written out as a number too, so adding a kind together with its row still asks
  // for a change here.
  ASSERT_EQ(errors::Check_Kind_Count, 28u);
  for (const Check_Case& c : cases) {
    // The raise ends the lambda, and Run_Capturing hands it back as a value, so the loop can go on
    // to the next kind.
    const test_support::Raised raised =
        test_support::Run_Capturing([&c] { errors::Raise_Check_Failure(c.kind, "quimbel", 22); });
    const int kind = static_cast<int>(c.kind);
    EXPECT_EQ(raised.identity, c.identity) << "kind " << kind;
    EXPECT_EQ(raised.message, std::string("quimbel:22 ") + c.reason) << "kind " << kind;
  }
}

// Here the caller chooses the identity and the reason, unlike a failed check, where the kind
// decides both.
TEST(Raise_With_Location_And_Msg, RaisesTheGivenIdentityWithTheLocationMessage) {
  struct Case {
    const char* reason;
    std::string want;
  };
  // Null and empty differ by one character: a null reason ends the message at the line number, an
  // empty one leaves a blank after it.
  const Case cases[] = {{nullptr, "a-textio:835"}, {"", "a-textio:835 "}, {"explicit raise", "a-textio:835 explicit raise"}};
  for (const Case& c : cases) {
    const test_support::Raised raised = test_support::Run_Capturing(
        [&c] { errors::Raise_With_Location_And_Msg(errors::DATA_ERROR, "a-textio", 835, c.reason); });
    EXPECT_EQ(raised.identity, &errors::DATA_ERROR) << c.want;
    EXPECT_EQ(raised.message, c.want);
  }
}

}  // namespace
