// A plain recursion N + 1 levels deep and back, with N read from standard input (100000 in the
// benchmark), in the smallest frame a call can have that keeps a value across the inner call: the
// return address and one saved register, 16 bytes. Set against quimbel with N = 100000, whose error
// raised at depth 13 passes outward through every level.
#include <stdio.h>

// The empty asm hides the inner call's result from the optimiser, which could otherwise turn the
// recursion into a loop with an accumulator.
__attribute__((noinline)) static unsigned descend(unsigned n) {
  if (n == 0) return 1;
  unsigned inner = descend(n - 1);
  __asm__("" : "+r"(inner));
  return inner * 31u + n;
}

int main(void) {
  unsigned n;
  if (scanf("%u", &n) != 1) return 2;
  printf("%u\n", descend(n));
  return 0;
}
