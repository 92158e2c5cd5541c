// Runs a program with its standard input read from a file: with_input FILE PROGRAM [ARG...].
// hyperfine before 1.16 cannot feed standard input, and a shell's redirect would add a shell (and,
// for a redirected command, the shell's fork) to every timed run; this adds one exec instead.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fputs("usage: with_input FILE PROGRAM [ARG...]\n", stderr);
    return 127;
  }
  const int input = open(argv[1], O_RDONLY);
  if (input < 0 || dup2(input, STDIN_FILENO) < 0) {
    perror(argv[1]);
    return 127;
  }
  if (input != STDIN_FILENO) close(input);
  execv(argv[2], argv + 2);
  perror(argv[2]);
  return 127;
}
