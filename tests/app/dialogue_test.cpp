// The dialogue's own parts, linked directly: Factorielle's values and its error, and the
// registration of FACTORIELLE_ERROR on the first entry of quimbel.
#include "app/quimbel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "console/integer_test_files.h"
#include "console/standard_files.h"
#include "errors/identity/registered_count.h"
#include "errors/identity/registry.h"
#include "errors/identity/standard_identities.h"
#include "support/dialogue/expected_dialogue.h"
#include "support/harness/raised.h"

namespace {

using test_support::Raised;
using test_support::Run_Capturing;

TEST(Factorielle, GivesNFactorialOrRaisesFactorielleError) {
  struct Case {
    Natural n;
    bool raises;
    Natural value;  // when it does not raise
  };
  const Case cases[] = {
      {0, false, 1},
      {1, false, 1},
      {2, false, 2},
      {5, false, 120},
      {12, false, 479001600},
      // 13! passes Natural: the innermost activation whose product does not fit turns its
      // CONSTRAINT_ERROR into FACTORIELLE_ERROR, which the outer activations pass on.
      {13, true, 0},
      {14, true, 0},
      {20, true, 0},
  };
  for (const Case& c : cases) {
    static Natural n;
    static Natural got;
    n = c.n;
    got = -1;
    const Raised raised = Run_Capturing([] { got = app::Factorielle(n); });
    EXPECT_EQ(raised.raised, c.raises) << "N = " << c.n << ": " << raised.name << " " << raised.message;
    if (c.raises) {
      EXPECT_EQ(raised.identity, &app::FACTORIELLE_ERROR) << "N = " << c.n;
      EXPECT_EQ(raised.name, "QUIMBEL.FACTORIELLE_ERROR") << "N = " << c.n;
      EXPECT_EQ(raised.message, "quimbel:17") << "N = " << c.n;
    } else {
      EXPECT_EQ(got, c.value) << "N = " << c.n;
    }
  }
}

// Runs quimbel once with its input and output on temporary files; gives what it wrote.
std::string Run_Quimbel(const std::string& input) {
  test_support::Input_File in(input);
  test_support::Output_File out;
  console::Current_Input = in.file();
  console::Current_Output = out.file();
  const Raised raised = Run_Capturing([] { app::quimbel(); });
  EXPECT_FALSE(raised.raised) << raised.name << " " << raised.message;
  console::Current_Input = nullptr;
  console::Current_Output = nullptr;
  return out.Written();
}

// Each test runs in a process of its own, so quimbel has not been entered before this one.
TEST(Quimbel, RegistersFactorielleErrorOnItsFirstEntryOnly) {
  errors::Register_Standard_Identities();
  const std::size_t standard = errors::Registered_Count();
  ASSERT_EQ(errors::Lookup_Exception("QUIMBEL.FACTORIELLE_ERROR"), nullptr);

  EXPECT_EQ(Run_Quimbel("5\n\n"), test_support::dialogue::Normal(test_support::dialogue::Field_120));
  EXPECT_EQ(errors::Lookup_Exception("QUIMBEL.FACTORIELLE_ERROR"), &app::FACTORIELLE_ERROR);
  EXPECT_EQ(errors::Registered_Count(), standard + 1);

  EXPECT_EQ(Run_Quimbel("13\n"), test_support::dialogue::Computation_Error());
  EXPECT_EQ(errors::Lookup_Exception("QUIMBEL.FACTORIELLE_ERROR"), &app::FACTORIELLE_ERROR);
  EXPECT_EQ(errors::Registered_Count(), standard + 1);
}

}  // namespace
