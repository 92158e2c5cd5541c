/*
 * Builds a classic BPF program for seccomp that loads the system call number once, compares it
 * with each listed call in turn, returns an error for those meant to fail and allows the rest.
 */
#include "support/harness/system_call_filter.h"

#include <linux/seccomp.h>

#include <bit>
#include <cstddef>

namespace test_support {

std::vector<sock_filter> Filter_Failing(const std::vector<Failing_System_Call>& calls) {
  using When = Failing_System_Call::When;
  if (calls.empty()) return {};
  constexpr bool Little_Endian = std::endian::native == std::endian::little;
  // BPF loads 32 bits at a time, while the argument has 64 in native byte order: on a
  // little-endian machine the low half is at +0 and the high half at +4.
  constexpr __u32 Low_Half = offsetof(seccomp_data, args) + (Little_Endian ? 0 : 4);
  constexpr __u32 High_Half = offsetof(seccomp_data, args) + (Little_Endian ? 4 : 0);
  const auto load = [](__u32 offset) -> sock_filter { return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset); };
  const auto give = [](__u32 action) -> sock_filter { return BPF_STMT(BPF_RET | BPF_K, action); };
  std::vector<sock_filter> filter(1, load(offsetof(seccomp_data, nr)));
  for (const Failing_System_Call& call : calls) {
    const __u32 fail = SECCOMP_RET_ERRNO | (static_cast<__u32>(call.error) & SECCOMP_RET_DATA);
    const auto number = static_cast<__u32>(call.number);
    if (call.when == When::Always) {
      // The last two numbers count instructions to skip: 0 on a match, which reaches the failing
      // return, and 1 otherwise, which passes it.
      filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 1));
      filter.push_back(give(fail));
      continue;
    }
    // Another number: past the six instructions of this call. Otherwise the argument decides, both
    // of its 32-bit halves.
    const __u32 if_equal = call.when == When::First_Argument_Is ? fail : SECCOMP_RET_ALLOW;
    const __u32 if_different = call.when == When::First_Argument_Is ? SECCOMP_RET_ALLOW : fail;
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 6));
    filter.push_back(load(Low_Half));
    // A different low half skips the second load, the second comparison and the if_equal return,
    // and so lands on if_different. Both outcomes return, so the overwritten call number is not
    // needed again.
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call.first_argument), 0, 3));
    filter.push_back(load(High_Half));
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call.first_argument >> 32), 0, 1));
    filter.push_back(give(if_equal));
    filter.push_back(give(if_different));
  }
  filter.push_back(give(SECCOMP_RET_ALLOW));
  return filter;
}

}  // namespace test_support
