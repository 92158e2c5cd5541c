// stack_exhaustion.c on 2 MiB pages: the same descent through a fresh 32 MiB mapping until the
// guard below it faults, with the mapping placed on 2 MiB boundaries and huge pages asked for it
// (where the kernel gives them on request). Not a peer written the ordinary way but the physical
// limit of a stack of this size: the kernel clears sixteen 2 MiB pages in place of faulting in
// 8192 pages of 4 KiB.
#define _DEFAULT_SOURCE
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

// STACK_SIZE: quimbel's, which bench/run gives.
enum { Stack_Size = STACK_SIZE, Guard_Size = 2 * 1024 * 1024, Huge_Page_Size = 2 * 1024 * 1024 };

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

// The guard and the stack, their boundary on a 2 MiB boundary: mapped a huge page larger, the
// guard begins at the first boundary inside; what lies outside is left mapped and unused.
static char* map_stack(void) {
  char* const raw = mmap(NULL, Guard_Size + Stack_Size + Huge_Page_Size, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (raw == MAP_FAILED) return NULL;
  char* const base = raw + (-(uintptr_t)raw & (Huge_Page_Size - 1));
  if (mprotect(base, Guard_Size, PROT_NONE) != 0) return NULL;
  if (madvise(base + Guard_Size, Stack_Size, MADV_HUGEPAGE) != 0) return NULL;
  return base;
}

int main(void) {
  unsigned n;
  if (install_fault_handler() != 0 || scanf("%u", &n) != 1) return 2;
  char* const base = map_stack();
  if (base == NULL) return 2;
  const long page = sysconf(_SC_PAGESIZE);
  // Down to the guard and one page into it, where the fault ends the descent.
  for (volatile char* p = base + Guard_Size + Stack_Size - page; p >= base + Guard_Size - page; p -= page) *p = 1;
  return 0;
}
