// The registered identities: their full names and lengths, and lookup by exact full name.
#include "errors/identity/registered_count.h"
#include "errors/identity/registry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "errors/identity/standard_identities.h"

namespace {

using errors::Error_Identity;

// Each registry test calls this first, so it can run alone or in any order; the flag keeps the
// identities from being entered again by the next one.
void Register_Standard_Identities_Once() {
  static bool registered = false;
  if (registered) return;
  errors::Register_Standard_Identities();
  registered = true;
}

struct Identity_Case {
  const Error_Identity* identity;
  std::string_view full_name;
  // Counts the closing NUL too: the 16 characters of CONSTRAINT_ERROR give 17.
  Natural name_length;
  // True for the abort signal alone in the table below, the identity that a catch-all handler
  // passes over.
  bool not_handled_by_others;
};

const Identity_Case Identity_Cases[] = {
    {&errors::CONSTRAINT_ERROR, "CONSTRAINT_ERROR", 17, false},
    {&errors::NUMERIC_ERROR, "NUMERIC_ERROR", 14, false},
    {&errors::PROGRAM_ERROR, "PROGRAM_ERROR", 14, false},
    {&errors::STORAGE_ERROR, "STORAGE_ERROR", 14, false},
    {&errors::TASKING_ERROR, "TASKING_ERROR", 14, false},
    {&errors::ABORT_SIGNAL, "_ABORT_SIGNAL", 14, true},
    {&errors::STATUS_ERROR, "STD.IO_EXCEPTIONS.STATUS_ERROR", 31, false},
    {&errors::MODE_ERROR, "STD.IO_EXCEPTIONS.MODE_ERROR", 29, false},
    {&errors::NAME_ERROR, "STD.IO_EXCEPTIONS.NAME_ERROR", 29, false},
    {&errors::USE_ERROR, "STD.IO_EXCEPTIONS.USE_ERROR", 28, false},
    {&errors::DEVICE_ERROR, "STD.IO_EXCEPTIONS.DEVICE_ERROR", 31, false},
    {&errors::END_ERROR, "STD.IO_EXCEPTIONS.END_ERROR", 28, false},
    {&errors::DATA_ERROR, "STD.IO_EXCEPTIONS.DATA_ERROR", 29, false},
    {&errors::LAYOUT_ERROR, "STD.IO_EXCEPTIONS.LAYOUT_ERROR", 31, false},
    {&errors::TAG_ERROR, "STD.TAGS.TAG_ERROR", 19, false},
};

TEST(Standard_Identities, CarryTheirFullNamesAndLengths) {
  for (const Identity_Case& c : Identity_Cases) {
    const Error_Identity& identity = *c.identity;
    EXPECT_EQ(identity.Name(), c.full_name);
    EXPECT_EQ(identity.Name_Length, c.name_length) << c.full_name;
    // Holds the lengths typed into the table against the names beside them, so a slip in a row
    // shows up as well.
    EXPECT_EQ(identity.Name_Length, static_cast<Natural>(c.full_name.size()) + 1) << c.full_name;
    EXPECT_EQ(std::strlen(identity.Full_Name), c.full_name.size()) << c.full_name << ": NUL-terminated";
    EXPECT_EQ(identity.Not_Handled_By_Others, c.not_handled_by_others) << c.full_name;
  }
}

TEST(Registry, FindsEveryStandardIdentityByItsFullName) {
  Register_Standard_Identities_Once();
  for (const Identity_Case& c : Identity_Cases) {
    // Compares addresses: a lookup gives back the registered object itself.
    EXPECT_EQ(errors::Lookup_Exception(c.full_name), c.identity) << c.full_name;
  }
}

// Near misses differ from a registered name in case, by a blank, by a missing prefix or by a cut
// end. The 17-character view ends in the NUL that Name_Length counts, which must not make it
// match.
TEST(Registry, LooksUpExactlyAndCaseSensitively) {
  Register_Standard_Identities_Once();
  const std::string_view misses[] = {
      "constraint_error",
      "Constraint_Error",
      "CONSTRAINT",
      "CONSTRAINT_ERROR ",
      " CONSTRAINT_ERROR",
      std::string_view("CONSTRAINT_ERROR\0", 17),
      "",
      "ABORT_SIGNAL",
      "DATA_ERROR",
      "IO_EXCEPTIONS.DATA_ERROR",
      "STD.IO_EXCEPTIONS.DATA",
      "std.io_exceptions.data_error",
      "TAG_ERROR",
      "QUIMBEL.FACTORIELLE_ERROR",  // entered later, by the dialogue
  };
  for (const std::string_view name : misses) {
    EXPECT_EQ(errors::Lookup_Exception(name), nullptr) << '"' << name << '"';
  }
}

// The entry outlasts the test, as nothing here takes it out again, so the identity is static; the
// flag covers a repeated run in the same process.
TEST(Registry, FindsAnIdentityEnteredAfterStartUp) {
  Register_Standard_Identities_Once();
  static constinit const Error_Identity late = errors::Make_Identity("TESTS.LATE_ERROR");
  static bool entered = false;
  if (!entered) errors::Register_Exception(&late);
  entered = true;
  EXPECT_EQ(errors::Lookup_Exception("TESTS.LATE_ERROR"), &late);
  EXPECT_EQ(errors::Lookup_Exception("CONSTRAINT_ERROR"), &errors::CONSTRAINT_ERROR);
}

// The length of 6 leaves 5 characters, SHORT, to compare; the rest of the stored text must neither
// be needed for a match nor give one.
TEST(Registry, ReadsOnlyTheFirstNameLengthMinusOneCharacters) {
  Register_Standard_Identities_Once();
  // A name whose stored text runs past its length: readers stop at Name_Length - 1.
  static constinit const Error_Identity shortened{false, 6, "SHORT_AND_MORE"};
  static bool entered = false;
  if (!entered) errors::Register_Exception(&shortened);
  entered = true;
  EXPECT_EQ(errors::Lookup_Exception("SHORT"), &shortened);
  EXPECT_EQ(errors::Lookup_Exception("SHORT_AND_MORE"), nullptr);
}

// More identities than any fixed table would hold: none is dropped.
TEST(Registry, HasRoomForEveryIdentityEntered) {
  Register_Standard_Identities_Once();
  constexpr std::size_t Many = 200;
  // Each Full_Name points into the string of the same index, so both arrays are static and a name
  // must not change once its identity is entered.
  static std::array<std::string, Many> names;
  static std::array<Error_Identity, Many> identities;
  static bool entered = false;
  // Tests that ran earlier may have entered identities of their own, so the growth is checked and
  // not the total.
  const std::size_t before = errors::Registered_Count();
  if (!entered) {
    for (std::size_t i = 0; i < Many; ++i) {
      names[i] = "TESTS.MANY_" + std::to_string(i);
      // TESTS.MANY_0 has 12 characters and gets length 13. The identity has to be complete before
      // the next line enters its address.
      identities[i] = Error_Identity{false, static_cast<Natural>(names[i].size() + 1), names[i].c_str()};
      errors::Register_Exception(&identities[i]);
    }
    EXPECT_EQ(errors::Registered_Count(), before + Many);
  }
  entered = true;
  for (std::size_t i = 0; i < Many; ++i) EXPECT_EQ(errors::Lookup_Exception(names[i]), &identities[i]) << names[i];
  EXPECT_EQ(errors::Lookup_Exception("TAG_ERROR"), nullptr);
}

// The registry does not look for an earlier entry, but an identity entered twice must not break
// it: the list keeps its length and every lookup still ends.
TEST(Registry, AnIdentityEnteredAgainKeepsItsOneEntry) {
  Register_Standard_Identities_Once();
  static constinit const Error_Identity twice = errors::Make_Identity("TESTS.TWICE_ERROR");
  static bool entered = false;
  if (!entered) errors::Register_Exception(&twice);
  entered = true;
  // Taken after the first entry, so the two repeats that follow are all that could change it.
  const std::size_t count = errors::Registered_Count();
  errors::Register_Exception(&twice);
  errors::Register_Exception(&errors::CONSTRAINT_ERROR);
  EXPECT_EQ(errors::Registered_Count(), count);
  EXPECT_EQ(errors::Lookup_Exception("TESTS.TWICE_ERROR"), &twice);
  // Had a repeat closed the list into a ring, a name that is absent would be searched for without
  // end.
  EXPECT_EQ(errors::Lookup_Exception("TESTS.NEVER_ENTERED"), nullptr);
}

}  // namespace
