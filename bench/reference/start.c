// The least that a prompt-and-answer console program does: write one line, read two lines, exit.
// Set against quimbel with N = 5, it shows what quimbel's own start-up and dialogue add to the
// cost of starting a process.
#include <stdio.h>

int main(void) {
  char line[256];
  fputs("Enter N\n", stdout);
  fflush(stdout);
  for (int i = 0; i < 2; ++i) {
    if (fgets(line, sizeof line, stdin) == NULL) return 1;
  }
  return 0;
}
