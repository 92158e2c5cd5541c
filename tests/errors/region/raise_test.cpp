// Raising with a text, re-raising a saved occurrence, and the cases that raise nothing.
#include "errors/region/raise.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "errors/identity/standard_identities.h"
#include "errors/occurrence/occurrence.h"
#include "errors/region/handled_region.h"
#include "support/harness/raised.h"

namespace {

using errors::Current_Occurrence;
using errors::Occurrence;
using test_support::Raised;
using test_support::Run_Capturing;

// The letters repeat every 26 places, so a shorter text is the beginning of a longer one.
// Text_Of(200) is therefore what must remain of Text_Of(201) or Text_Of(250) after the cut. It
// ends in 'r', since 199 % 26 is 17, and a cut one place too late would add an 's'.
std::string Text_Of(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
  return text;
}

TEST(Raise_Exception, KeepsTheFirstTwoHundredCharactersOfTheText) {
  struct Case {
    std::string text;
    std::string want;
  };
  // The lengths 199, 200 and 201 stand on both sides of the limit, so a cut that is off by one
  // fails here.
  const Case cases[] = {
      {"", ""},
      {"quimbel:17", "quimbel:17"},
      {Text_Of(199), Text_Of(199)},
      {Text_Of(200), Text_Of(200)},
      {Text_Of(201), Text_Of(200)},
      {Text_Of(250), Text_Of(200)},
      {std::string("a\0b", 3), std::string("a\0b", 3)},  // the text is counted, not NUL-ended
  };
  for (const Case& c : cases) {
    const Raised raised = Run_Capturing([&c] { errors::Raise_Exception(errors::DATA_ERROR, c.text); });
    EXPECT_TRUE(raised.raised) << c.text.size();
    EXPECT_EQ(raised.identity, &errors::DATA_ERROR) << c.text.size();
    EXPECT_EQ(raised.message, c.want) << "text of " << c.text.size() << " characters";
  }
}

// A raise given a pointer would have to return when it is null: that form must not compile.
template <typename Identity>
concept Raisable_Through_Pointer = requires(const Identity* identity) {
  // The call depends on the template parameter, so a call that does not compile makes the concept
  // false instead of stopping the build.
  errors::Raise_Exception(identity, std::string_view{});
};
static_assert(!Raisable_Through_Pointer<errors::Error_Identity>);

TEST(Raise_Exception, LeavesTheRaisingCodeAtOnce) {
  struct Case {
    const char* form;
    void (*raise)();
  };
  const Case cases[] = {
      {"Raise_Exception", [] { errors::Raise_Exception(errors::END_ERROR, "a-textio:396"); }},
      {"Raise_Exception_If_Given", [] { errors::Raise_Exception_If_Given(&errors::END_ERROR, "a-textio:396"); }},
  };
  for (const Case& c : cases) {
    // Static, so that the lambda below reaches both without a capture. A static also keeps its
    // value from one case to the next, so went_on must be cleared on each pass.
    static bool went_on;
    static void (*raise)();
    went_on = false;
    raise = c.raise;
    const Raised raised = Run_Capturing([] {
      raise();
      went_on = true;
    });
    EXPECT_FALSE(went_on) << c.form;
    EXPECT_EQ(raised.identity, &errors::END_ERROR) << c.form;
    EXPECT_EQ(raised.message, "a-textio:396") << c.form;
  }
}

TEST(Raise_Exception_If_Given, WithNoIdentityRaisesNothingAndTheCallerGoesOn) {
  // Leaves a known occurrence in place. A call that stored its null identity or the text "ignored"
  // before returning would show in the last two checks.
  errors::Set_Occurrence(Current_Occurrence(), &errors::MODE_ERROR, "before");
  static bool went_on;
  went_on = false;
  const Raised raised = Run_Capturing([] {
    errors::Raise_Exception_If_Given(nullptr, "ignored");
    went_on = true;
  });
  EXPECT_FALSE(raised.raised);
  EXPECT_TRUE(went_on);
  EXPECT_EQ(Current_Occurrence().Id, &errors::MODE_ERROR);
  EXPECT_EQ(errors::Exception_Message(Current_Occurrence()), "before");
}

TEST(Reraise_Occurrence, OfAnEmptyOccurrenceDoesNothing) {
  errors::Set_Occurrence(Current_Occurrence(), &errors::MODE_ERROR, "before");
  static bool went_on;
  went_on = false;
  const Raised raised = Run_Capturing([] {
    // A value-initialised occurrence has a null identity, so there is nothing to raise.
    static const Occurrence empty{};
    errors::Reraise_Occurrence(empty);
    went_on = true;
  });
  EXPECT_FALSE(raised.raised);
  EXPECT_TRUE(went_on);
  EXPECT_EQ(Current_Occurrence().Id, &errors::MODE_ERROR);
}

TEST(Reraise_Occurrence, RaisesTheSavedOccurrenceUnchangedAfterLaterRaises) {
  static Occurrence saved;
  Run_Capturing([] { errors::Raise_Exception(errors::DATA_ERROR, "first"); });
  // The copy must be made before the next raise, which overwrites the current occurrence. The
  // later text is longer than "first", so a re-raise that kept the old length would show leftover
  // characters.
  errors::Save_Occurrence(saved, Current_Occurrence());
  Run_Capturing([] { errors::Raise_Exception(errors::END_ERROR, "a later one, taken and over"); });

  const Raised raised = Run_Capturing([] { errors::Reraise_Occurrence(saved); });
  EXPECT_EQ(raised.identity, &errors::DATA_ERROR);
  EXPECT_EQ(raised.message, "first");
}

TEST(Save_Occurrence, CopiesIdentityLengthAndMessage) {
  Occurrence source;
  errors::Set_Occurrence(source, &errors::TAG_ERROR, Text_Of(200));
  Occurrence target;
  // The target starts with another identity and a text of one character. If the length were not
  // copied, the message would come out as "a" instead of all 200 characters.
  errors::Set_Occurrence(target, &errors::END_ERROR, "x");
  errors::Save_Occurrence(target, source);
  EXPECT_EQ(errors::Exception_Identity(target), &errors::TAG_ERROR);
  EXPECT_EQ(errors::Exception_Message(target), Text_Of(200));
  EXPECT_EQ(errors::Exception_Name(target), "STD.TAGS.TAG_ERROR");
}

TEST(Raise_From_Signal_Handler, CarriesTheTextAloneCutAtTwoHundred) {
  static std::string text;
  // The text is passed as a bare pointer, so its end is marked only by the NUL after the 250
  // letters. Being static, it needs no capture and outlives the raise.
  text = Text_Of(250);
  const Raised raised =
      Run_Capturing([] { errors::Raise_From_Signal_Handler(errors::STORAGE_ERROR, text.c_str()); });
  EXPECT_EQ(raised.identity, &errors::STORAGE_ERROR);
  EXPECT_EQ(raised.message, Text_Of(200));
}

TEST(Exception_Name, OfAnEmptyOccurrenceIsEmpty) {
  const Occurrence empty{};
  EXPECT_EQ(errors::Exception_Name(empty), "");
  EXPECT_EQ(errors::Exception_Message(empty), "");
  EXPECT_EQ(errors::Exception_Identity(empty), nullptr);
}

}  // namespace
