// Touches a fresh 32 MiB mapping page by page, from the top down as a stack grows, until the
// inaccessible guard below it faults; a SIGSEGV handler on an alternate stack then ends the process
// with status 1. The bare cost of faulting in the pages of a 32 MiB stack, set against quimbel with
// N = 2147483647, which runs out of its 32 MiB stack. N is read from standard input first, as
// quimbel reads it.
#define _DEFAULT_SOURCE
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

// STACK_SIZE: quimbel's, which bench/run gives.
enum { Stack_Size = STACK_SIZE, Guard_Size = 1024 * 1024 };

static char alternate_stack[64 * 1024];

static void on_fault(int signal_number) {
  (void)signal_number;
  static const char text[] = "stack exhausted\n";
  if (write(STDERR_FILENO, text, sizeof text - 1) < 0) _exit(1);
  _exit(1);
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
  unsigned n;
  if (install_fault_handler() != 0 || scanf("%u", &n) != 1) return 2;
  char* const base = mmap(NULL, Guard_Size + Stack_Size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED || mprotect(base, Guard_Size, PROT_NONE) != 0) return 2;
  const long page = sysconf(_SC_PAGESIZE);
  // Down to the guard and one page into it, where the fault ends the descent.
  for (volatile char* p = base + Guard_Size + Stack_Size - page; p >= base + Guard_Size - page; p -= page) *p = 1;
  return 0;
}
