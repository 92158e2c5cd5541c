// The same input and output as quimbel with N = 5, system call for system call: the prompt, one
// read of the input, the result in three writes, the closing line, exit. Set against quimbel, it
// shows what quimbel's own start-up adds to the cost of starting a process and doing that I/O.
#include <unistd.h>

static int put(const char* text, size_t length) { return write(STDOUT_FILENO, text, length) == (ssize_t)length; }

int main(void) {
  char input[4096];
  if (!put("Enter N\n", 8)) return 1;
  if (read(STDIN_FILENO, input, sizeof input) <= 0) return 1;
  if (!put("N!=", 3) || !put("        120", 11) || !put("\n", 1)) return 1;
  return put("Taper une touche pour quitter\n", 30) ? 0 : 1;
}
