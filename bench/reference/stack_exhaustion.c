// Descends on a 32 MiB main-thread stack until the guard below it faults, then ends from a SIGSEGV
// handler running on an alternate stack, with status 1: the cost of exhausting the stack alone,
// set against quimbel with N = 2147483647. N is read from standard input, as quimbel reads it.
#define _XOPEN_SOURCE 700
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

enum { Stack_Size = 32 * 1024 * 1024 };

static char alternate_stack[64 * 1024];

static void on_fault(int signal_number) {
  (void)signal_number;
  static const char text[] = "stack exhausted\n";
  if (write(STDERR_FILENO, text, sizeof text - 1) < 0) _exit(1);
  _exit(1);
}

// The same kind of level as in deep_recursion.c: not a tail call, so every level takes a frame.
__attribute__((noinline)) static unsigned descend(unsigned n) {
  volatile unsigned level = n;
  if (n == 0) return 1;
  const unsigned inner = descend(n - 1);
  return inner * 31u + level;
}

// The main thread's stack grows on demand up to the soft limit, which the kernel reads at each
// growth: raising it here gives this process the same 32 MiB stack that quimbel runs on.
static int set_stack_limit(void) {
  struct rlimit limit;
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return -1;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < Stack_Size) return -1;
  limit.rlim_cur = Stack_Size;
  return setrlimit(RLIMIT_STACK, &limit);
}

static int install_fault_handler(void) {
  stack_t alternate = {.ss_sp = alternate_stack, .ss_size = sizeof alternate_stack, .ss_flags = 0};
  if (sigaltstack(&alternate, NULL) != 0) return -1;
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = on_fault;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGSEGV, &action, NULL);
}

int main(void) {
  if (set_stack_limit() != 0 || install_fault_handler() != 0) {
    perror("stack_exhaustion");
    return 2;
  }
  unsigned n;
  if (scanf("%u", &n) != 1) return 2;
  printf("%u\n", descend(n));
  return 0;
}
