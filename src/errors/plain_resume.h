// The plain resume of a region whose handler never returns: a mark that keeps only the frame
// pointer, the resume address and the stack pointer, in the words where __builtin_setjmp keeps
// them, and a jump back to it. No register that the region's caller keeps is saved or restored:
// the resumed region never returns to its caller, it raises again. So its frame keeps no copy of
// those registers either, which __builtin_setjmp would make it keep.
//
// Available where the processor's part is built (chosen in src/CMakeLists.txt), and not where
// return addresses are also kept on a shadow stack, which a plain jump would leave out of step.
#pragma once

namespace errors {

#if defined(QUIMBEL_PLAIN_RESUME) && defined(__CET__)
#if __CET__ & 2
#define QUIMBEL_PLAIN_RESUME_USED 0
#else
#define QUIMBEL_PLAIN_RESUME_USED 1
#endif
#elif defined(QUIMBEL_PLAIN_RESUME)
#define QUIMBEL_PLAIN_RESUME_USED 1
#else
#define QUIMBEL_PLAIN_RESUME_USED 0
#endif

inline constexpr bool Plain_Resume_Available = QUIMBEL_PLAIN_RESUME_USED;

// Keeps the resume context in words and links the record into the chain: by itself when the
// innermost open region is a like one, else through quimbel_link_plain_region(words), whose 0 it
// returns. One call where two would do, on the way into every activation of a recursion.
// Returns 1 again when quimbel_plain_resume(words) jumps back, with every register but the frame
// and stack pointers as the jump left it.
extern "C" [[gnu::returns_twice]] int quimbel_open_plain_region(void** words);

// Defined by the regions: links the record whose words these are into the chain; returns 0.
extern "C" int quimbel_link_plain_region(void** words);

// Resumes the context that words keeps.
extern "C" [[noreturn]] void quimbel_plain_resume(void* const* words);

}  // namespace errors
