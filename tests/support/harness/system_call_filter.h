// System calls made to fail in a child from its first instruction on: a seccomp filter that the
// child installs just before exec.
//
//   const std::vector<sock_filter> filter = Filter_Failing({{SYS_sigaltstack, ENOMEM}});
#pragma once

#include <linux/filter.h>

#include <cstdint>
#include <vector>

namespace test_support {

// A system call that fails in the program with `error` instead of being made: every call of that
// number, or only those whose first argument is (or is not) `first_argument`. A number is named once.
struct Failing_System_Call {
  enum class When { Always, First_Argument_Is, First_Argument_Is_Not };
  long number;  // SYS_sigaltstack, ...
  int error;    // ENOMEM, ...
  When when = When::Always;
  std::uint64_t first_argument = 0;
};

// The filter program that makes each of the calls fail with its error and lets every other through;
// empty for no calls. The numbers are those of this process's architecture, which the child shares.
std::vector<sock_filter> Filter_Failing(const std::vector<Failing_System_Call>& calls);

}  // namespace test_support
