#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "app/main_stack.h"
#include "errors/sanitizer_support.h"
#include "errors/stack_guard_linux.h"

// Calls body with the stack pointer at top (16-byte aligned) and comes back on the caller's stack.
// The frame pointer holds the caller's stack meanwhile, so debuggers can unwind across the switch.
extern "C" void quimbel_call_on_stack(void (*body)(), void* top);
asm(R"(
        .text
        .p2align 4
        .globl quimbel_call_on_stack
        .hidden quimbel_call_on_stack
        .type quimbel_call_on_stack, @function
quimbel_call_on_stack:
        .cfi_startproc
        pushq %rbp
        .cfi_def_cfa_offset 16
        .cfi_offset %rbp, -16
        movq %rsp, %rbp
        .cfi_def_cfa_register %rbp
        movq %rsi, %rsp
        callq *%rdi
        movq %rbp, %rsp
        popq %rbp
        .cfi_def_cfa %rsp, 8
        ret
        .cfi_endproc
        .size quimbel_call_on_stack, .-quimbel_call_on_stack
)");

namespace app {
namespace {

// The lowest usable address of a stack mapped here, when the main thread's own could not be made
// large enough; null when the main thread's stack serves.
constinit char* mapped_stack = nullptr;

std::uintptr_t Page_Size() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }

std::uintptr_t Round_Up(std::uintptr_t value, std::uintptr_t alignment) {
  return (value + alignment - 1) & ~(alignment - 1);
}

// The kernel copies the executable's file name to the very top of the main thread's stack, a
// pointer's width below its end; 0 when the name is not there.
std::uintptr_t Main_Thread_Stack_Top() {
  const auto* file_name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (file_name == nullptr) return 0;
  return Round_Up(reinterpret_cast<std::uintptr_t>(file_name) + std::strlen(file_name) + 1, Page_Size());
}

// The kernel grows the main thread's stack on demand up to the soft limit of the moment.
bool Set_Stack_Limit_To_Main_Stack_Size() {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return false;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < Main_Stack_Size) return false;
  limit.rlim_cur = Main_Stack_Size;
  return setrlimit(RLIMIT_STACK, &limit) == 0;
}

// Main_Stack_Size bytes over an inaccessible guard area; pages are committed as they are touched.
char* Map_Stack() {
  constexpr std::size_t Guard_Size = errors::Stack_Guard_Size;
  void* const base = mmap(nullptr, Guard_Size + Main_Stack_Size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (base == MAP_FAILED) return nullptr;
  if (mprotect(base, Guard_Size, PROT_NONE) != 0) {
    munmap(base, Guard_Size + Main_Stack_Size);
    return nullptr;
  }
  return static_cast<char*>(base) + Guard_Size;
}

// What runs on the mapped stack, and what the sanitizer is told about the switch.
using Stack_Body = void (*)();
constinit Stack_Body mapped_stack_body = nullptr;
constinit errors::Stack_Switch stack_switch{};

void Run_Body_On_Mapped_Stack() {
  errors::End_Stack_Switch(stack_switch);
  mapped_stack_body();
  errors::Begin_Switch_Back(stack_switch);
}

}  // namespace

void Reserve_Main_Stack() {
  const std::uintptr_t top = Main_Thread_Stack_Top();
  if (top != 0 && Set_Stack_Limit_To_Main_Stack_Size()) {
    errors::Set_Lowest_Stack_Address(top - Main_Stack_Size);
    return;
  }
  mapped_stack = Map_Stack();
  if (mapped_stack != nullptr) errors::Set_Lowest_Stack_Address(reinterpret_cast<std::uintptr_t>(mapped_stack));
}

void Run_On_Main_Stack(void (*body)()) {
  if (mapped_stack == nullptr) {
    body();
    return;
  }
  mapped_stack_body = body;
  errors::Begin_Stack_Switch(stack_switch, mapped_stack, Main_Stack_Size);
  quimbel_call_on_stack(Run_Body_On_Mapped_Stack, mapped_stack + Main_Stack_Size);
  errors::End_Switch_Back(stack_switch);
}

}  // namespace app
