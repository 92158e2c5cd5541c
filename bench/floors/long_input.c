// The dialogue's input loops written plainly over the C library's standard input: the skip of
// blanks and line ends before N, the digits of N, the rest of N's line, then the closing line.
// Built twice, reading with getc (READ=getc) and with getc_unlocked (READ=getc_unlocked), so that
// set against quimbel on long input it shows what quimbel adds to the C library's per-character
// cost. Its output is quimbel's dialogue for an N below 13, in the same writes.
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <unistd.h>

#ifndef READ
#error "build with -DREAD=getc or -DREAD=getc_unlocked"
#endif

static int put(const char* text, size_t length) { return write(STDOUT_FILENO, text, length) == (ssize_t)length; }

// Reads up to the end of the line; 0 at end of input before any character.
static int skip_line(void) {
  int c = READ(stdin);
  if (c == EOF) return 0;
  while (c != '\n' && c != EOF) c = READ(stdin);
  return 1;
}

// Passes over blanks and line ends, then reads the digits of N; -1 when there are none.
static long read_n(void) {
  int c;
  do c = READ(stdin);
  while (c == ' ' || c == '\t' || c == '\n');
  if (c < '0' || c > '9') return -1;
  long n = 0;
  for (; c >= '0' && c <= '9'; c = READ(stdin)) n = n * 10 + (c - '0');
  ungetc(c, stdin);
  return n;
}

int main(void) {
  if (!put("Enter N\n", 8)) return 1;
  const long n = read_n();
  if (n < 0 || n > 12 || !skip_line()) return 1;
  long product = 1;
  for (long i = 2; i <= n; ++i) product *= i;
  char field[11];
  for (int i = 10; i >= 0; --i, product /= 10) field[i] = (char)(i == 10 || product > 0 ? '0' + product % 10 : ' ');
  if (!put("N!=", 3) || !put(field, 11) || !put("\n", 1)) return 1;
  if (!put("Taper une touche pour quitter\n", 30)) return 1;
  return skip_line() ? 0 : 1;
}
