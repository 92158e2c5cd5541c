// How an occurrence travels outward through nested handled regions.
#include "errors/handled_region.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

#include "errors/occurrence.h"
#include "errors/raise.h"
#include "errors/standard_identities.h"

namespace {

using errors::Error_Identity;
using errors::Handled_Region;
using errors::Others;
using errors::Raise_Exception;

// Each handler returns its own level as the value of its region, so the value that reaches the
// test tells who handled the occurrence.
enum class Taker { Inner, Outer, Outermost };

const char* Name_Of(Taker taker) {
  switch (taker) {
    case Taker::Inner: return "inner";
    case Taker::Outer: return "outer";
    case Taker::Outermost: return "outermost";
  }
  return "?";
}

// Raises `raised` inside a region with handler `Names...`, inside a region that names `Outer`,
// inside a region that takes everything; tells which handler took the occurrence.
template <const Error_Identity* Outer, const Error_Identity*... Names>
Taker Taker_Of(const Error_Identity& raised) {
  // The lambdas capture nothing, so the identity reaches the innermost body through a static. It
  // is assigned in a statement of its own because an initialiser would run for the first call
  // alone.
  static const Error_Identity* to_raise;
  to_raise = &raised;
  // Others leaves the abort signal alone, so it is named here as well: without it that signal
  // would find no handler when neither inner region names it.
  return Handled_Region<Others, &errors::ABORT_SIGNAL>(
      [] {
        return Handled_Region<Outer>(
            [] {
              // A level returned here becomes the value of the body around it, and so passes out
              // through the other regions without running their handlers.
              return Handled_Region<Names...>(
                  []() -> Taker { Raise_Exception(*to_raise, "unchanged on the way"); },
                  [] { return Taker::Inner; });
            },
            [] { return Taker::Outer; });
      },
      [] { return Taker::Outermost; });
}

struct Taker_Case {
  const Error_Identity* raised;
  Taker want;
};

// The first template argument goes to the middle region and all later ones to the innermost, so
// MODE_ERROR, END_ERROR, DATA_ERROR means that the innermost handler names the last two.
template <const Error_Identity* Outer, const Error_Identity*... Names>
void Expect_Takers(std::initializer_list<Taker_Case> cases) {
  for (const Taker_Case& c : cases) {
    const Taker got = Taker_Of<Outer, Names...>(*c.raised);
    EXPECT_STREQ(Name_Of(got), Name_Of(c.want)) << c.raised->Full_Name;
    // Passed on or taken, the occurrence keeps its identity and message.
    EXPECT_EQ(errors::Current_Occurrence().Id, c.raised) << c.raised->Full_Name;
    // All three regions have been left by now, so the occurrence has to outlast the handler that
    // took it.
    EXPECT_EQ(errors::Exception_Message(errors::Current_Occurrence()), "unchanged on the way")
        << c.raised->Full_Name;
  }
}

TEST(Handled_Region, AHandlerTakesExactlyTheIdentitiesItNames) {
  Expect_Takers<&errors::PROGRAM_ERROR, &errors::CONSTRAINT_ERROR>({
      {&errors::CONSTRAINT_ERROR, Taker::Inner},
      {&errors::NUMERIC_ERROR, Taker::Outermost},  // an identity of its own
      {&errors::PROGRAM_ERROR, Taker::Outer},
      {&errors::DATA_ERROR, Taker::Outermost},
  });
}

TEST(Handled_Region, AHandlerWithSeveralNamesTakesEachOfThem) {
  Expect_Takers<&errors::MODE_ERROR, &errors::END_ERROR, &errors::DATA_ERROR>({
      {&errors::END_ERROR, Taker::Inner},
      {&errors::DATA_ERROR, Taker::Inner},
      {&errors::MODE_ERROR, Taker::Outer},
      {&errors::STATUS_ERROR, Taker::Outermost},
  });
}

// The signal passes the innermost catch-all and stops at the middle region, before the outermost
// one that also names it.
TEST(Handled_Region, TheCatchAllTakesEverythingButTheAbortSignal) {
  Expect_Takers<&errors::ABORT_SIGNAL, Others>({
      {&errors::CONSTRAINT_ERROR, Taker::Inner},
      {&errors::STORAGE_ERROR, Taker::Inner},
      {&errors::TASKING_ERROR, Taker::Inner},
      {&errors::TAG_ERROR, Taker::Inner},
      {&errors::LAYOUT_ERROR, Taker::Inner},
      {&errors::ABORT_SIGNAL, Taker::Outer},  // reaches the region that names it
  });
}

// The middle region names PROGRAM_ERROR too, so Inner for that row shows that a name beside Others
// adds to the catch-all and does not narrow it.
TEST(Handled_Region, NamingTheAbortSignalBesideTheCatchAllTakesIt) {
  Expect_Takers<&errors::PROGRAM_ERROR, Others, &errors::ABORT_SIGNAL>({
      {&errors::ABORT_SIGNAL, Taker::Inner},
      {&errors::PROGRAM_ERROR, Taker::Inner},
  });
}

TEST(Handled_Region, TheBodysValueIsTheResultWhenNothingIsRaised) {
  const int got = Handled_Region<Others>([] { return 7; }, [] { return -1; });
  EXPECT_EQ(got, 7);
  // Null means that no region is open: leaving the only one has to put back what was there before
  // it.
  EXPECT_EQ(errors::Innermost_Region, nullptr);
}

// Both regions name the same identity, so a handler still covered by its own region would take its
// own raise, and the run count below would exceed one.
TEST(Handled_Region, ARaiseInsideTheHandlerGoesToTheEnclosingRegion) {
  static int inner_handler_runs;
  inner_handler_runs = 0;
  const Taker got = Handled_Region<&errors::CONSTRAINT_ERROR>(
      [] {
        return Handled_Region<&errors::CONSTRAINT_ERROR>(
            []() -> Taker { Raise_Exception(errors::CONSTRAINT_ERROR, "from the body"); },
            []() -> Taker {
              ++inner_handler_runs;
              Raise_Exception(errors::CONSTRAINT_ERROR, "from the handler");
            });
      },
      [] { return Taker::Outer; });
  EXPECT_STREQ(Name_Of(got), "outer");
  EXPECT_EQ(inner_handler_runs, 1);
  // The new occurrence replaced the one the handler took.
  EXPECT_EQ(errors::Exception_Message(errors::Current_Occurrence()), "from the handler");
}

// If the inner region stayed innermost after it was left, the later DATA_ERROR would start from a
// region that has ended instead of the one around it.
TEST(Handled_Region, ARegionLeftNormallyRestoresTheEnclosingOne) {
  struct Case {
    const char* inner_left;
    void (*inner_region)();
  };
  const Case cases[] = {
      {"normally",
       [] { Handled_Region<&errors::END_ERROR>([] {}, [] { ADD_FAILURE() << "inner handler ran"; }); }},
      {"through its handler",
       [] { Handled_Region<&errors::END_ERROR>([] { Raise_Exception(errors::END_ERROR, ""); }, [] {}); }},
  };
  for (const Case& c : cases) {
    static void (*inner_region)();
    inner_region = c.inner_region;
    const Taker got = Handled_Region<&errors::DATA_ERROR>(
        []() -> Taker {
          inner_region();
          Raise_Exception(errors::DATA_ERROR, "after the inner region");
        },
        [] { return Taker::Outer; });
    EXPECT_STREQ(Name_Of(got), "outer") << "inner region left " << c.inner_left;
    EXPECT_EQ(errors::Innermost_Region, nullptr) << "inner region left " << c.inner_left;
  }
}

// Every level opens a region whose handler names PROGRAM_ERROR; the innermost raises DATA_ERROR,
// which only the outermost region, around them all, takes.
constexpr int Nesting_Depth = 100000;
// The nesting thread writes both counters and the test reads them after the join, so they need no
// lock.
int levels_entered;
int level_handlers_run;

// Needs a depth of at least 1: Nest(3) opens regions at 3, 2 and 1, counts three levels and raises
// at 1. Raise_Exception does not return, so the recursion stops there.
void Nest(int depth) {
  Handled_Region<&errors::PROGRAM_ERROR>(
      [depth] {
        ++levels_entered;
        if (depth == 1) Raise_Exception(errors::DATA_ERROR, "from the innermost level");
        Nest(depth - 1);
      },
      [] { ++level_handlers_run; });
}

// Filled in on the nesting thread, so that the occurrence and the innermost region are read where
// the raise took place.
struct Deep_Outcome {
  bool taken_by_outermost = false;
  std::string message;
  bool innermost_region_restored = false;
};

void* Run_Deep_Nesting(void* outcome_address) {
  auto& outcome = *static_cast<Deep_Outcome*>(outcome_address);
  static bool taken;
  taken = false;
  Handled_Region<&errors::DATA_ERROR>([] { Nest(Nesting_Depth); }, [] { taken = true; });
  outcome.taken_by_outermost = taken;
  outcome.message = std::string(errors::Exception_Message(errors::Current_Occurrence()));
  outcome.innermost_region_restored = errors::Innermost_Region == nullptr;
  return nullptr;
}

TEST(Handled_Region, AnOccurrencePassesThroughAHundredThousandNestedRegions) {
  levels_entered = 0;
  level_handlers_run = 0;
  Deep_Outcome outcome;
  // The recursion needs more stack than a default thread has.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // 1 GiB over 100000 levels leaves about 10 KiB for the frames of each level.
  pthread_attr_setstacksize(&attributes, std::size_t{1} << 30);
  pthread_t thread;
  // An assertion, since joining a thread that was not created would use an unset handle.
  ASSERT_EQ(pthread_create(&thread, &attributes, Run_Deep_Nesting, &outcome), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);

  EXPECT_EQ(levels_entered, Nesting_Depth);
  EXPECT_EQ(level_handlers_run, 0);
  EXPECT_TRUE(outcome.taken_by_outermost);
  EXPECT_EQ(outcome.message, "from the innermost level");
  EXPECT_TRUE(outcome.innermost_region_restored);
}

}  // namespace
