// The same input and output as quimbel with N = 5, system call for system call: the prompt, the two
// lines read through the C library's buffered standard input as quimbel reads them, the result in
// three writes, the closing line, exit. Set against quimbel, it shows what quimbel's own start-up
// adds to the cost of starting a process and doing that I/O.
#include <stdio.h>
#include <unistd.h>

static int put(const char* text, size_t length) { return write(STDOUT_FILENO, text, length) == (ssize_t)length; }

// Reads up to the end of the line, as quimbel reads the line of N and then the closing line.
static int skip_line(void) {
  int c;
  while ((c = getchar()) != EOF && c != '\n') continue;
  return c != EOF;
}

int main(void) {
  if (!put("Enter N\n", 8) || !skip_line()) return 1;
  if (!put("N!=", 3) || !put("        120", 11) || !put("\n", 1)) return 1;
  if (!put("Taper une touche pour quitter\n", 30)) return 1;
  return skip_line() ? 0 : 1;
}
