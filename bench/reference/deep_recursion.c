// A plain recursion N + 1 levels deep and back, with N read from standard input (100000 in the
// benchmark): the cost of the descent and the return alone, set against quimbel with N = 100000,
// whose error raised at depth 13 passes outward through every level.
#include <stdio.h>

// Each level keeps a value in its frame and reads it back after the inner call has returned, so
// the call is not in tail position and the compiler cannot turn the recursion into a loop.
__attribute__((noinline)) static unsigned descend(unsigned n) {
  volatile unsigned level = n;
  if (n == 0) return 1;
  const unsigned inner = descend(n - 1);
  return inner * 31u + level;
}

int main(void) {
  unsigned n;
  if (scanf("%u", &n) != 1) return 2;
  printf("%u\n", descend(n));
  return 0;
}
