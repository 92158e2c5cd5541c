#include "console/literal_accumulator.h"

#include <gtest/gtest.h>

#include <ostream>

namespace console {

// Found by argument-dependent lookup when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Accumulator& u);
std::ostream& operator<<(std::ostream& out, const Accumulator& u) {
  return out << "{" << u.value << ", " << (u.overflow ? "overflow" : "no overflow") << "}";
}

namespace {

// The general rule gives the decimal thresholds the decimal part is defined by.
static_assert(No_Wrap_Limit(10) == 429496728 && Wrap_Limit(10) == 429496729);

struct Step_Case {
  Accumulator before;
  Unsigned base;
  Unsigned digit;
  Accumulator want;
};

TEST(Add_Digit, FollowsTheWrapRuleInEveryRegion) {
  const Step_Case cases[] = {
      {{0, false}, 10, 7, {7, false}},
      {{429496728, false}, 10, 9, {4294967289u, false}},  // last value that cannot wrap
      {{429496729, false}, 10, 5, {4294967295u, false}},  // in between, no wrap
      {{429496729, false}, 10, 6, {0, true}},             // 4294967296 wraps to 0
      {{429496729, false}, 10, 9, {3, true}},
      {{429496730, false}, 10, 0, {429496730, true}},  // above: value left, flag set
      {{4294967295u, false}, 10, 9, {4294967295u, true}},
      {{5, true}, 10, 1, {51, true}},  // the flag stays set
      {{2147483647, false}, 2, 1, {4294967295u, false}},
      {{2147483648u, false}, 2, 0, {2147483648u, true}},  // powers of two have no in-between region
      {{268435455, false}, 16, 15, {4294967295u, false}},
      {{268435456, false}, 16, 0, {268435456, true}},
      {{1431655764, false}, 3, 2, {4294967294u, false}},
      {{1431655765, false}, 3, 0, {4294967295u, false}},
      {{1431655765, false}, 3, 1, {0, true}},
      {{1431655765, false}, 3, 2, {1, true}},
      {{613566756, false}, 7, 3, {4294967295u, false}},
      {{613566756, false}, 7, 4, {0, true}},
      {{613566756, false}, 7, 6, {2, true}},
      {{613566757, false}, 7, 0, {613566757, true}},
  };
  for (const Step_Case& c : cases) {
    EXPECT_EQ(Add_Digit(c.before, c.base, c.digit), c.want)
        << "U=" << c.before.value << " base=" << c.base << " digit=" << c.digit;
  }
}

}  // namespace
}  // namespace console
