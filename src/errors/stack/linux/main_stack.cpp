// The main stack on Linux: a mapping of its own with a guard past its end by preference, the main
// thread's stack (grown through its limit) only when no such mapping can be had and the stack
// grows downward.
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>

#include "base/sanitizer_support.h"
#include "errors/stack/linux/stack_overflow.h"
#include "errors/stack/linux/stack_switch.h"
#include "errors/stack/main_stack.h"

namespace errors {
namespace {

constinit std::uintptr_t page_size = 0;

constinit std::uintptr_t lowest_stack_address = 0;

// Along the stack's growth (stack_overflow.h): its furthest usable byte, and just before the byte
// where it starts (the top of a downward stack); 0 when unknown.
constinit std::uintptr_t stack_end = 0;
constinit std::uintptr_t stack_start = 0;

// The lowest usable address of the mapped stack; null when the main thread's own stack serves.
constinit char* mapped_stack = nullptr;

std::uintptr_t Round_Up(std::uintptr_t value, std::uintptr_t alignment) {
  return (value + alignment - 1) & ~(alignment - 1);
}

// Huge pages for the deep part of the stack. Most of a deep run's time is the kernel faulting in
// fresh stack pages, and in a virtual machine a 4 KiB fault costs some microseconds: 32 MiB in
// 2 MiB pages, where the kernel gives them on request, is faulted in 3x faster (bench/HUGE_PAGES.md
// says what was measured). The top part stays on 4 KiB pages: shallow runs touch only a few
// KiB of it, and a huge page there would cost every run the clearing of 2 MiB, and would add to
// the tail each time the kernel hands out memory not used since the machine started.
constexpr std::uintptr_t Huge_Page_Size = std::uintptr_t{2} << 20;
constexpr std::uintptr_t Small_Page_Top = std::uintptr_t{256} << 10;

// Where the length bytes of guard and stack lie in a mapping of length + Huge_Page_Size bytes at
// raw: their end where the stack starts lies Small_Page_Top from a huge-page boundary, so that
// every 2 MiB beyond that part is a whole huge page.
char* Place_For_Huge_Pages(char* raw, std::uintptr_t length) {
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t end = start + length + Huge_Page_Size;
  const std::uintptr_t low = Stack_Grows_Upward
                                 ? Round_Up(start + Small_Page_Top, Huge_Page_Size) - Small_Page_Top
                                 : ((end - Small_Page_Top) & ~(Huge_Page_Size - 1)) + Small_Page_Top - length;
  return raw + (low - start);
}

// Asks for huge pages beyond the top part of the length bytes of guard and stack at base. A refusal
// leaves the 4 KiB pages; the guard, inaccessible, is never faulted in.
void Ask_For_Huge_Pages(char* base, std::uintptr_t length) {
  char* const deep_part = base + (Stack_Grows_Upward ? Small_Page_Top : 0);
  static_cast<void>(madvise(deep_part, length - Small_Page_Top, MADV_HUGEPAGE));
}

// Main_Stack_Size bytes with an inaccessible guard area past the end toward which the stack
// grows; pages are committed as they are touched, and the mapping never grows, so no page costs
// more than its first touch. Mapped 2 MiB larger, so that it can be placed for huge pages; at its
// plain size when the larger one cannot be had. What the placement leaves of the mapping is not
// given back, which would cost every start two more system calls: past the stack's end it joins
// the guard, before its start it is never touched and costs nothing. Gives the stack's lowest
// usable address.
char* Map_Stack() {
  constexpr std::uintptr_t length = Stack_Guard_Size + Main_Stack_Size;
  constexpr int protection = PROT_READ | PROT_WRITE;
  constexpr int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK;
  char* raw = nullptr;
  std::uintptr_t mapped = 0;
  char* base = nullptr;
  if (void* const larger = mmap(nullptr, length + Huge_Page_Size, protection, flags, -1, 0); larger != MAP_FAILED) {
    raw = static_cast<char*>(larger);
    mapped = length + Huge_Page_Size;
    base = Place_For_Huge_Pages(raw, length);
    Ask_For_Huge_Pages(base, length);
  } else if (void* const plain = mmap(nullptr, length, protection, flags, -1, 0); plain != MAP_FAILED) {
    raw = static_cast<char*>(plain);
    mapped = length;
    base = raw;
  } else {
    return nullptr;
  }
  char* const stack = base + (Stack_Grows_Upward ? 0 : Stack_Guard_Size);
  char* const guard = Stack_Grows_Upward ? stack + Main_Stack_Size : raw;
  char* const guard_end = Stack_Grows_Upward ? raw + mapped : stack;
  if (mprotect(guard, static_cast<std::size_t>(guard_end - guard), PROT_NONE) != 0) {
    munmap(raw, mapped);
    return nullptr;
  }
  return stack;
}

// The kernel copies the executable's file name to the very top of the main thread's stack, a
// pointer's width below its end; 0 when the name is not there.
std::uintptr_t Main_Thread_Stack_Top() {
  const auto* file_name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (file_name == nullptr) return 0;
  return Round_Up(reinterpret_cast<std::uintptr_t>(file_name) + std::strlen(file_name) + 1, Page_Size());
}

// The kernel grows the main thread's stack on demand up to the soft limit of the moment: raised
// here to Main_Stack_Size, or as far as the hard limit allows. Gives the size that the limit then
// allows, read back, since some environments (qemu-user among them) accept the change and ignore
// it; 0 when the limit cannot be read.
std::uintptr_t Grow_Main_Thread_Stack() {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return 0;
  const bool hard_allows = limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= Main_Stack_Size;
  limit.rlim_cur = hard_allows ? Main_Stack_Size : limit.rlim_max;
  static_cast<void>(setrlimit(RLIMIT_STACK, &limit));  // what it did is read back below
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return 0;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > Main_Stack_Size) return Main_Stack_Size;
  return static_cast<std::uintptr_t>(limit.rlim_cur);
}

// Where the main thread's stack ends once grown; 0 when unknown. An address-space limit may stop
// it earlier still: the fault handler knows that end by the stack pointer.
std::uintptr_t Lowest_Address_Of_Main_Thread_Stack(std::uintptr_t top) {
  const std::uintptr_t size = Grow_Main_Thread_Stack();
  if (top == 0 || size == 0 || size > top) return 0;
  return top - size;
}

// The sanitizer clears the main thread's stack, as the C library reports it from the stack limit,
// before each call that does not return; a stack as large as an unlimited limit makes it refuse
// with a warning on standard error. Under the sanitizer an unlimited soft limit becomes the
// stack's size: the program runs on its mapped stack all the same.
void Bound_Unlimited_Stack_Limit_For_Sanitizer() {
  rlimit limit{};
  if (!base::Address_Sanitizer_Build || getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY) return;
  limit.rlim_cur = Main_Stack_Size;
  static_cast<void>(setrlimit(RLIMIT_STACK, &limit));
}

// The stack that spans lowest to top (0: not known), as the overflow tests take it.
void Know_Stack(std::uintptr_t lowest, std::uintptr_t top) {
  lowest_stack_address = lowest;
  if (Stack_Grows_Upward) {
    stack_end = Along_Growth(top - 1);
    stack_start = Along_Growth(lowest) + 1;
  } else {
    stack_end = lowest;
    stack_start = top;
  }
}

// What runs on the mapped stack, and what the sanitizer is told about the switch.
using Stack_Body = void (*)();
constinit Stack_Body mapped_stack_body = nullptr;
constinit base::Stack_Switch stack_switch{};

void Run_Body_On_Mapped_Stack() {
  base::End_Stack_Switch(stack_switch);
  mapped_stack_body();
  base::Begin_Switch_Back(stack_switch);
}

}  // namespace

std::uintptr_t Page_Size() {
  if (page_size == 0) page_size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  return page_size;
}

std::uintptr_t Lowest_Stack_Address() { return lowest_stack_address; }

bool Is_Stack_Overflow(std::uintptr_t failing_address, std::uintptr_t stack_pointer) {
  const std::uintptr_t address = Along_Growth(failing_address);
  return In_Stack_Guard(address, stack_end) ||
         At_Stack_Pointer(address, Along_Growth(stack_pointer), stack_end, stack_start, Page_Size());
}

bool Reserve_Main_Stack() {
  static_cast<void>(Page_Size());  // known before any fault, for the handler
  Bound_Unlimited_Stack_Limit_For_Sanitizer();
  mapped_stack = Map_Stack();
  if (mapped_stack != nullptr) {
    const auto lowest = reinterpret_cast<std::uintptr_t>(mapped_stack);
    Know_Stack(lowest, lowest + Main_Stack_Size);
    return true;
  }
  // A main thread's stack that grows upward starts just above the strings of the arguments and
  // the environment, and the room above it was fixed at exec from the stack limit of that moment:
  // the program could neither tell where it ends nor make it Main_Stack_Size.
  if (Stack_Grows_Upward) return false;
  const std::uintptr_t top = Main_Thread_Stack_Top();
  Know_Stack(Lowest_Address_Of_Main_Thread_Stack(top), top);
  return true;
}

void Run_On_Main_Stack(void (*body)()) {
  if (mapped_stack == nullptr) {
    body();
    return;
  }
  mapped_stack_body = body;
  base::Begin_Stack_Switch(stack_switch, mapped_stack, Main_Stack_Size);
  Call_On_Stack(Run_Body_On_Mapped_Stack, mapped_stack, Main_Stack_Size);
  base::End_Switch_Back(stack_switch);
}

}  // namespace errors
