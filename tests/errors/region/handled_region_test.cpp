// How an occurrence travels outward through nested handled regions.
#include "errors/region/handled_region.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "errors/identity/standard_identities.h"
#include "errors/occurrence/occurrence.h"
#include "errors/region/raise.h"
#include "errors/top_level/finalisation.h"
#include "support/harness/forked_child.h"

namespace {

using errors::Error_Identity;
using errors::Handled_Region;
using errors::Others;
using errors::Raise_Exception;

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
  static const Error_Identity* to_raise;
  to_raise = &raised;
  return Handled_Region<Others, &errors::ABORT_SIGNAL>(
      [] {
        return Handled_Region<Outer>(
            [] {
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

template <const Error_Identity* Outer, const Error_Identity*... Names>
void Expect_Takers(std::initializer_list<Taker_Case> cases) {
  for (const Taker_Case& c : cases) {
    const Taker got = Taker_Of<Outer, Names...>(*c.raised);
    EXPECT_STREQ(Name_Of(got), Name_Of(c.want)) << c.raised->Full_Name;
    // Passed on or taken, the occurrence keeps its identity and message.
    EXPECT_EQ(errors::Current_Occurrence().Id, c.raised) << c.raised->Full_Name;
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

TEST(Handled_Region, NamingTheAbortSignalBesideTheCatchAllTakesIt) {
  Expect_Takers<&errors::PROGRAM_ERROR, Others, &errors::ABORT_SIGNAL>({
      {&errors::ABORT_SIGNAL, Taker::Inner},
      {&errors::PROGRAM_ERROR, Taker::Inner},
  });
}

TEST(Handled_Region, TheBodysValueIsTheResultWhenNothingIsRaised) {
  const int got = Handled_Region<Others>([] { return 7; }, [] { return -1; });
  EXPECT_EQ(got, 7);
  EXPECT_EQ(errors::Innermost_Region, nullptr);
}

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
int levels_entered;
int level_handlers_run;

void Nest(int depth) {
  Handled_Region<&errors::PROGRAM_ERROR>(
      [depth] {
        ++levels_entered;
        if (depth == 1) Raise_Exception(errors::DATA_ERROR, "from the innermost level");
        Nest(depth - 1);
      },
      [] { ++level_handlers_run; });
}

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
  outcome.innermost_region_restored = errors::Innermost_Region == nullptr && errors::Open_Runs_Of_Like_Regions.count == 0;
  return nullptr;
}

TEST(Handled_Region, AnOccurrencePassesThroughAHundredThousandNestedRegions) {
  levels_entered = 0;
  level_handlers_run = 0;
  Deep_Outcome outcome;
  // The recursion needs more stack than a default thread has.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, std::size_t{1} << 30);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, Run_Deep_Nesting, &outcome), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);

  EXPECT_EQ(levels_entered, Nesting_Depth);
  EXPECT_EQ(level_handlers_run, 0);
  EXPECT_TRUE(outcome.taken_by_outermost);
  EXPECT_EQ(outcome.message, "from the innermost level");
  EXPECT_TRUE(outcome.innermost_region_restored);
}

// Chains of regions of five kinds, nested as a layout says, one letter a level from the outside
// in: 'a' a region whose handler names PROGRAM_ERROR, 'b' one that names DATA_ERROR, 'c' one that
// names END_ERROR; their handlers return. 'x' names TAG_ERROR and 'y' PROGRAM_ERROR, with handlers
// that never return: they raise LAYOUT_ERROR "converted" instead, which only the catch-all around
// the chain takes. Each kind is one region function, so that letters alike in a row make a run.
// Between levels, '+' opens and closes an 'a' region normally, '-' a 'b' region, and '!' leaves an
// 'a' region through its own handler, before the chain goes deeper. The innermost level raises;
// the result is the level whose handler took the occurrence, or -1 for the catch-all.
constexpr int Catch_All = -1;
const char* layout;
const Error_Identity* chain_raises;
// What encloses each level, and what enclosed the level whose handler never returns when it ran.
const errors::Region_Record* enclosing_of_level[256];
const errors::Region_Record* enclosing_of_converting_taker;

int Enter(std::size_t position);

std::size_t Runs_In(const std::string& chain) {
  std::size_t runs = 1;
  char last = '\0';
  for (const char c : chain) {
    if (!std::isalpha(static_cast<unsigned char>(c))) continue;
    if (c != last) ++runs;
    last = c;
  }
  return runs;
}

template <const Error_Identity* Name>
int Level(std::size_t position) {
  const int level = static_cast<int>(position);
  return Handled_Region<Name>([position] { return Enter(position + 1); }, [level] { return level; });
}

template <const Error_Identity* Name>
int Converting_Level(std::size_t position) {
  return Handled_Region<Name>(
      [position] {
        enclosing_of_level[position] = errors::Enclosing_Region(*errors::Innermost_Region);
        return Enter(position + 1);
      },
      []() -> errors::Never {
        // Closed before its handler runs: what is innermost now enclosed it.
        enclosing_of_converting_taker = errors::Innermost_Region;
        Raise_Exception(errors::LAYOUT_ERROR, "converted");
      });
}

template <const Error_Identity* Name>
void Closed_Normally() {
  Handled_Region<Name>([] {}, [] { ADD_FAILURE() << "a region left normally ran its handler"; });
}

void Closed_Through_Its_Handler() {
  Handled_Region<&errors::PROGRAM_ERROR>([] { Raise_Exception(errors::PROGRAM_ERROR, "taken at once"); }, [] {});
}

int Enter(std::size_t position) {
  switch (layout[position]) {
    case 'a': return Level<&errors::PROGRAM_ERROR>(position);
    case 'b': return Level<&errors::DATA_ERROR>(position);
    case 'c': return Level<&errors::END_ERROR>(position);
    case 'x': return Converting_Level<&errors::TAG_ERROR>(position);
    case 'y': return Converting_Level<&errors::PROGRAM_ERROR>(position);
    case '+': Closed_Normally<&errors::PROGRAM_ERROR>(); return Enter(position + 1);
    case '-': Closed_Normally<&errors::DATA_ERROR>(); return Enter(position + 1);
    case '!': Closed_Through_Its_Handler(); return Enter(position + 1);
    default:
      // Every run open is counted once: the catch-all's, and one for each row of letters alike.
      EXPECT_EQ(errors::Open_Runs_Of_Like_Regions.count, Runs_In(layout)) << layout;
      Raise_Exception(*chain_raises, "unchanged on the way");
  }
}

// The taker, and whether the occurrence that ended the chain is the one its taker should leave:
// the raised one unchanged, or the conversion of a handler that never returns.
struct Chain_Outcome {
  int taker;
  bool occurrence_as_expected;
};

Chain_Outcome Run_Chain(const std::string& chain, const Error_Identity& raised) {
  layout = chain.c_str();
  chain_raises = &raised;
  enclosing_of_converting_taker = nullptr;
  int taker = Handled_Region<Others>([] { return Enter(0); }, [] { return Catch_All; });
  const errors::Occurrence& last = errors::Current_Occurrence();
  if (last.Id == &errors::LAYOUT_ERROR && errors::Exception_Message(last) == "converted") {
    // A level that never returns took it: the one that its handler found enclosing it encloses.
    for (std::size_t position = 0; position < chain.size(); ++position) {
      const bool converting = chain[position] == 'x' || chain[position] == 'y';
      if (converting && enclosing_of_level[position] == enclosing_of_converting_taker) {
        taker = static_cast<int>(position);
      }
    }
    return {taker, taker != Catch_All};
  }
  return {taker, last.Id == &raised && errors::Exception_Message(last) == "unchanged on the way"};
}

int Taker_In_Chain(const std::string& chain, const Error_Identity& raised) {
  const Chain_Outcome outcome = Run_Chain(chain, raised);
  EXPECT_TRUE(outcome.occurrence_as_expected) << chain << ", " << raised.Full_Name;
  return outcome.taker;
}

// What the rules give: the innermost level whose handler names the identity.
int Expected_Taker(const std::string& chain, const Error_Identity& raised) {
  const char* const kinds = &raised == &errors::PROGRAM_ERROR ? "ay"
                            : &raised == &errors::DATA_ERROR  ? "b"
                            : &raised == &errors::END_ERROR   ? "c"
                            : &raised == &errors::TAG_ERROR   ? "x"
                                                              : "";
  const std::size_t level = chain.find_last_of(kinds);
  return level == std::string::npos ? Catch_All : static_cast<int>(level);
}

std::string Repeated(const std::string& part, int times) {
  std::string whole;
  for (int i = 0; i < times; ++i) whole += part;
  return whole;
}

struct Chain_Case {
  const char* what;
  std::string chain;
  const Error_Identity* raised;
  int want;
};

void Expect_Chain_Takers(const std::vector<Chain_Case>& cases) {
  for (const Chain_Case& c : cases) {
    // Passed on, the occurrence keeps its identity and message.
    const int got = Taker_In_Chain(c.chain, *c.raised);
    EXPECT_EQ(got, c.want) << c.what << ": " << c.chain << ", " << c.raised->Full_Name;
    // Every region and every run of them closed with the chain.
    EXPECT_EQ(errors::Innermost_Region, nullptr) << c.what;
    EXPECT_EQ(errors::Open_Runs_Of_Like_Regions.count, 0U) << c.what;
  }
}

TEST(Handled_Region, AnOccurrenceThatARunDeclinesPassesItWhole) {
  Expect_Chain_Takers({
      {"a run that declines", "aaaaaaaa", &errors::DATA_ERROR, Catch_All},
      {"a run inside a region that takes", "bbaaaaaa", &errors::DATA_ERROR, 1},
      {"the innermost of a run takes", "aaaaaaaa", &errors::PROGRAM_ERROR, 7},
      {"a run of one", "ba", &errors::DATA_ERROR, 0},
      {"two runs that decline", "caaaabbbb", &errors::END_ERROR, 0},
  });
}

TEST(Handled_Region, AnUnlikeRegionInsideARunStillTakesWhatItNames) {
  Expect_Chain_Takers({
      {"in the middle", "aaaabaaaa", &errors::DATA_ERROR, 4},
      {"next to the innermost", "aaaaaaaba", &errors::DATA_ERROR, 7},
      {"next to the outermost", "abaaaaaaa", &errors::DATA_ERROR, 1},
      {"the run around it takes", "aaaabaaaa", &errors::PROGRAM_ERROR, 8},
      {"passed by both halves", "caaaabaaaa", &errors::END_ERROR, 0},
  });
}

TEST(Handled_Region, RegionsLeftInsideARunKeepItsPassageExact) {
  Expect_Chain_Takers({
      {"a like region left normally", "baa+aa", &errors::DATA_ERROR, 0},
      {"an unlike region left normally", "baa-aa", &errors::DATA_ERROR, 0},
      {"an unlike region left normally, then taken by the run", "aaa-aa", &errors::PROGRAM_ERROR, 5},
      {"a region left through its handler", "baa!aa", &errors::DATA_ERROR, 0},
      {"several of them", "cbb-+!bb!-+bb", &errors::END_ERROR, 0},
      {"at the innermost level", "baaaa+-!", &errors::DATA_ERROR, 0},
      {"at the outermost level", "+-!baaaa", &errors::DATA_ERROR, 3},
  });
}

TEST(Handled_Region, NestedRunsArePassedOneAfterTheOther) {
  Expect_Chain_Takers({
      {"a run inside a run inside a run", "cccaaabbbaaa", &errors::END_ERROR, 2},
      {"stopped by the middle run", "cccaaabbbaaa", &errors::DATA_ERROR, 8},
      {"the same kind again further out", "aaabbbaaa", &errors::PROGRAM_ERROR, 8},
      {"more runs than are kept", "c" + Repeated("ab", 30), &errors::END_ERROR, 0},
      {"taken beyond the kept runs", "c" + Repeated("ab", 30) + "cc" + Repeated("aabb", 20), &errors::END_ERROR, 62},
      {"taken where the kept runs end", Repeated("ab", 8) + "c" + Repeated("ab", 8), &errors::END_ERROR, 16},
      {"runs of one", Repeated("abc", 20), &errors::END_ERROR, 59},
  });
}

TEST(Handled_Region, RegionsWhoseHandlersNeverReturnTakeAndPassAsTheOthers) {
  Expect_Chain_Takers({
      {"the innermost of a run takes", "xxxxxx", &errors::TAG_ERROR, 5},
      {"a run that declines", "bxxxxxx", &errors::DATA_ERROR, 0},
      {"inside a run of the others", "aaayaaa", &errors::PROGRAM_ERROR, 6},
      {"alike in names, unlike in kind", "aaayyyaaayyy", &errors::PROGRAM_ERROR, 11},
      {"next to a run of another kind", "xxxyyy", &errors::TAG_ERROR, 2},
      {"a run between runs", "xxxaaabbb", &errors::TAG_ERROR, 2},
      {"its conversion passes the rest", "cxxxaaaxxx", &errors::TAG_ERROR, 9},
      {"regions left inside the run", "bxx+xx-xx!xx", &errors::DATA_ERROR, 0},
      {"more runs than are kept", "x" + Repeated("ya", 30) + "b" + Repeated("xxbb", 10), &errors::TAG_ERROR, 99},
  });
}

// The raise below leaves the registers that a caller keeps holding the values of its own frames;
// the region that takes the occurrence and returns must give its caller back its own, after a run
// of regions whose handlers never return has passed the occurrence on.
[[gnu::noinline]] void Opaque_Call() { asm volatile("" ::: "memory"); }

[[gnu::noinline]] int Raise_With_Kept_Registers_In_Use(int seed) {
  const int a = seed * 3, b = seed * 5, c = seed * 7, d = seed * 11, e = seed * 13, f = seed * 17;
  Opaque_Call();  // a to f live across it: the compiler keeps them in registers that calls keep
  if (seed != 0) Raise_Exception(errors::TAG_ERROR, "from a frame full of values");
  return a + b + c + d + e + f;
}

int Never_Returning_Run_Then_Raise(int depth) {
  return Handled_Region<&errors::CONSTRAINT_ERROR>(
      [depth] { return depth == 0 ? Raise_With_Kept_Registers_In_Use(depth + 1000) : Never_Returning_Run_Then_Raise(depth - 1); },
      []() -> errors::Never { Raise_Exception(errors::PROGRAM_ERROR, "not this one"); });
}

TEST(Handled_Region, ACallerKeepsItsValuesAcrossARegionThatARunPassedTo) {
  volatile int seed = 1;
  const int a = seed * 2, b = seed * 3, c = seed * 4, d = seed * 5, e = seed * 6, f = seed * 7;
  const int got = Handled_Region<&errors::TAG_ERROR>([] { return Never_Returning_Run_Then_Raise(50); }, [] { return -1; });
  Opaque_Call();
  EXPECT_EQ(got, -1);
  EXPECT_EQ((std::vector<int>{a, b, c, d, e, f}), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(errors::Exception_Message(errors::Current_Occurrence()), "from a frame full of values");
  EXPECT_EQ(errors::Innermost_Region, nullptr);
  EXPECT_EQ(errors::Open_Runs_Of_Like_Regions.count, 0U);
}

// Chains of every shape, against the rule itself.
TEST(Handled_Region, EveryChainPassesAsTheRulesSay) {
  std::mt19937 random(20261218);
  const std::string letters = "aaaabbbcxxyy+-!";
  const Error_Identity* const raised[] = {&errors::PROGRAM_ERROR, &errors::DATA_ERROR, &errors::END_ERROR,
                                          &errors::TAG_ERROR, &errors::STATUS_ERROR};
  for (int round = 0; round < 2000; ++round) {
    std::string chain;
    const auto length = std::uniform_int_distribution<std::size_t>(0, 60)(random);
    for (std::size_t i = 0; i < length; ++i) {
      const char letter = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
      // Long runs: mostly the letter before again.
      chain += !chain.empty() && std::isalpha(static_cast<unsigned char>(chain.back())) && random() % 3 != 0 ? chain.back() : letter;
    }
    const Error_Identity& identity = *raised[random() % 5];
    ASSERT_EQ(Taker_In_Chain(chain, identity), Expected_Taker(chain, identity)) << chain << ", " << identity.Full_Name;
    ASSERT_EQ(errors::Innermost_Region, nullptr) << chain;
    ASSERT_EQ(errors::Open_Runs_Of_Like_Regions.count, 0U) << chain;
  }
}

// A run with no region around it: the occurrence that it declines goes to the top-level handling,
// which must find the stack unwound to the run's outermost frame, not still at the innermost one
// (at the end of an exhausted stack, there would be no room for it). It runs below the outermost
// frame, in far less than the 500 frames down to the middle of the run.
const char* middle_level_frame;

void Run_With_Nothing_Around(int depth) {
  Handled_Region<&errors::PROGRAM_ERROR>(
      [depth] {
        if (depth == 500) middle_level_frame = static_cast<const char*>(__builtin_frame_address(0));
        if (depth == 1) Raise_Exception(errors::DATA_ERROR, "through the whole run");
        Run_With_Nothing_Around(depth - 1);
      },
      [] { ADD_FAILURE() << "a level took DATA_ERROR"; });
}

void Tell_Where_Finalisation_Runs() {
  const auto* const here = static_cast<const char*>(__builtin_frame_address(0));
  std::fputs(here > middle_level_frame ? "unwound" : "inside the run", stdout);
  std::fflush(stdout);
}

TEST(Handled_Region, TheTopLevelHandlingRunsOutsideTheRunItPassed) {
  const test_support::Child_Outcome child = test_support::Run_In_Child({}, [](std::FILE*) {
    errors::Set_Finalisation_Step(Tell_Where_Finalisation_Runs);
    Run_With_Nothing_Around(1000);
  });
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.out, "unwound");
  EXPECT_EQ(child.err, "\nraised STD.IO_EXCEPTIONS.DATA_ERROR : through the whole run\n");
}

// A signal may come between the two stores that open or close a region: the chain and the count
// of its runs then disagree by the run of a record that is not in the chain, and a fault's raise
// settles them before it reads the chain. Any other state is left as it is.
TEST(Handled_Region, AChainInterruptedBetweenItsTwoStoresIsSettled) {
  static errors::Region_Record outer{};
  static errors::Region_Record inner{};
  const auto address = [](errors::Region_Record& record) { return reinterpret_cast<std::uintptr_t>(&record); };
  const struct {
    const char* what;
    errors::Region_Record* innermost;
    std::uintptr_t inner_link;
    std::size_t count;
    std::size_t want_count;
  } cases[] = {
      {"the outermost region counted, not yet linked", nullptr, 0, 1, 0},
      {"an inner run counted, not yet linked (or unlinked, not yet uncounted)", &outer,
       address(outer) | errors::Run_Start, 2, 1},
      {"an inner run linked and counted", &inner, address(outer) | errors::Run_Start, 2, 2},
      {"an inner region of the outer run", &inner, address(outer), 1, 1},
      {"the outer run alone", &outer, address(outer) | errors::Run_Start, 1, 1},
      {"no region", nullptr, 0, 0, 0},
  };
  ASSERT_EQ(errors::Innermost_Region, nullptr);
  for (const auto& c : cases) {
    outer.link = errors::Run_Start;
    inner.link = c.inner_link;
    errors::Open_Runs& runs = errors::Open_Runs_Of_Like_Regions;
    runs.start[0] = &outer;
    runs.start[1] = &inner;
    runs.count = c.count;
    errors::Innermost_Region = c.innermost;
    errors::Settle_Interrupted_Chain();
    EXPECT_EQ(runs.count, c.want_count) << c.what;
    EXPECT_EQ(errors::Innermost_Region, c.innermost) << c.what;
  }
  errors::Innermost_Region = nullptr;
  errors::Open_Runs_Of_Like_Regions.count = 0;
}

}  // namespace
