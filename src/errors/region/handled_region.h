// Handled regions: a body that runs with the region open, and a handler for the identities it names.
//
//   return Handled_Region<&CONSTRAINT_ERROR>(
//       [N]() -> Natural { ...body, may raise... },
//       []() -> Natural { ...handler, runs when the body raised CONSTRAINT_ERROR... });
//
// Handled_Region<Others>(...) has a catch-all handler, which takes every identity but those whose
// Not_Handled_By_Others is true.
//
// Handled_Region_Without_Array<...>(...) is the same for a body that holds no array: the body then
// runs in the region's own frame, which the stack protector leaves out (Region_Frame), instead of
// a guarded frame of its own; a recursion through a region saves a frame at every level.
//
// A handler that always ends by raising is declared to return Never:
//
//       []() -> Never { Raise_Exception(FACTORIELLE_ERROR, "quimbel:17"); }
//
// Every region resumes through the compiler's own __builtin_setjmp and __builtin_longjmp, which
// restore whatever the resumed frame relies on under every flag and instrumentation (shadow
// stacks, coverage counters, LTO). A jump of the program's own that kept only the frame and stack
// pointers made clang's frames 64 bytes instead of 96 and g++'s no smaller (64 either way), and
// was wrong wherever the compiler kept a value in a register that calls preserve across the mark:
// coverage instrumentation does, and every depth beyond 13 then ended in an access violation.
//
// An occurrence leaves the raising code by a non-local jump straight into the frame of the
// innermost open region: the frames in between are abandoned and their destructors never run.
// So the bodies of regions, and every function that a raise can cross, hold only objects with
// trivial destructors (the region checks its own body and handler; the rest is kept by hand).
//
// The compiler expects a resume only from a call. A processor fault becomes a raise at the
// faulting instruction, so code that may fault on purpose is reached from a region's body
// through a call that is not inlined, never written into the body itself.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "errors/identity/error_identity.h"
#include "errors/occurrence/occurrence.h"
#include "region_context.h"
#include "resume_buffer.h"

namespace errors {

// Stands for "every other identity" in a handler's list of names; no raised occurrence is without
// an identity, so the null pointer names none of them.
inline constexpr const Error_Identity* Others = nullptr;

// The type of what a handler that never returns returns: no value of it can be made.
struct Never {
  Never() = delete;
};

// One open region, living in the frame of the region's own function.
struct Region_Record {
  void* resume[Resume_Words];  // the context that a raise resumes, kept as __builtin_setjmp keeps it
  std::uintptr_t link;         // the enclosing record's address, plus the flag below
  [[no_unique_address]] Region_Context platform;  // the platform's state to restore with it
};

// The word of the resume context that holds the address at which a resumed region goes on:
// __builtin_setjmp keeps the frame pointer first and that address second on every processor.
inline constexpr std::size_t Resume_Address_Word = 1;
static_assert(Resume_Address_Word < Resume_Words);

// A flag in a record's link, whose low bit is free: records are at least 2-byte aligned. Closing a
// region must know whether it started a run; kept in the link, that costs no word of the record,
// whereas a field of its own would add one to every activation's frame (on x86-64 the 64-byte
// frame, 16-byte aligned, would grow to 80), and reading it from the enclosing record's resume
// address instead would add a load of another frame to every return.
inline constexpr std::uintptr_t Run_Start = 1;  // this region starts a run (below)
static_assert(alignof(Region_Record) >= 2);

// The innermost open region, or nullptr when none is open.
extern constinit Region_Record* Innermost_Region;

inline Region_Record* Enclosing_Region(const Region_Record& record) {
  return reinterpret_cast<Region_Record*>(record.link & ~Run_Start);
}

// Like regions are those of one region function, so with one handler, which takes or declines an
// occurrence alike in all of them; they are told by the address at which a raise resumes them. A
// run is a stretch of the chain of like regions, each directly inside the next (every activation of
// a recursive function with a region): an occurrence that its innermost region declines goes
// straight to the run's outermost region, whose frame is the run's outermost too, and on from there.
// Without runs, an error at depth 13 of N = 100000 resumes each of the 99,987 regions outside it
// in turn, and the deep error takes 26 % longer (bench/run, deep error).
inline const void* Resume_Address_Of(const Region_Record& record) { return record.resume[Resume_Address_Word]; }

inline bool Starts_Run(const Region_Record& record) { return (record.link & Run_Start) != 0; }

// The runs of the chain of open regions, outermost first: the outermost region of each. The program
// itself has at most four runs open at once (the dialogue's region, Factorielle's run, a console
// operation's region, the top level's); Held leaves room for callers that nest deeper, at 17 words
// of static memory (the sixteen starts and the count). A chain of more runs than Held, where the inner ones are not kept, passes those
// region by region: slower, never wrong.
struct Open_Runs {
  static constexpr std::size_t Held = 16;
  std::size_t count;
  Region_Record* start[Held];
};
extern constinit Open_Runs Open_Runs_Of_Like_Regions;

// The fault handler reads the chain and its runs wherever a signal interrupts the program, so each
// store that changes them is ordered where the handler may look: by a signal fence, which keeps
// the compiler from moving stores across it and costs no instruction, since the handler runs on
// the thread that it interrupts. The two words that change together (the innermost region and
// the count of runs) cannot change in one store; they change in the order that leaves the handler
// one state only between them, which it knows (Settle_Interrupted_Chain): a run counted whose
// record is not in the chain, never a record in the chain whose run is not counted. Not
// std::atomic: a plain store of a word is atomic on every processor, but some (hppa, armel) would
// make an atomic one a call.
inline void Publish_To_Fault_Handler() { std::atomic_signal_fence(std::memory_order_seq_cst); }

// Links record, whose resume address is set, into the chain as the innermost open region. The
// record is complete, and its run counted, before the chain leads to it.
inline void Open_Region(Region_Record& record) {
  Region_Record* const enclosing = Innermost_Region;
  const bool starts_run = enclosing == nullptr || Resume_Address_Of(*enclosing) != Resume_Address_Of(record);
  record.link = reinterpret_cast<std::uintptr_t>(enclosing) | (starts_run ? Run_Start : 0);
  if (starts_run) {
    Open_Runs& runs = Open_Runs_Of_Like_Regions;
    const std::size_t count = runs.count;  // read once: a fence makes the compiler read again
    if (count < Open_Runs::Held) runs.start[count] = &record;
    Publish_To_Fault_Handler();  // the run's start is there before the count takes it in
    runs.count = count + 1;
  }
  Publish_To_Fault_Handler();
  Innermost_Region = &record;
}

// Unlinks record, the innermost open region; its run is uncounted once the chain has left it.
inline void Close_Region(const Region_Record& record) {
  const std::uintptr_t link = record.link;  // read once, as in Open_Region
  Innermost_Region = reinterpret_cast<Region_Record*>(link & ~Run_Start);
  Publish_To_Fault_Handler();
  Open_Runs_Of_Like_Regions.count -= link & Run_Start;
}

// Empties the chain, so that the next raise goes to the handling of an occurrence that no region
// takes, wherever it is raised: for a fault whose handler cannot let a further fault come back.
inline void Leave_Every_Region() {
  Innermost_Region = nullptr;
  Publish_To_Fault_Handler();
  Open_Runs_Of_Like_Regions.count = 0;
}

// Makes the chain and its runs agree again after a signal that came between the two stores of
// Open_Region or Close_Region: the run counted last then starts at a record that is not in the
// chain (not yet, or no longer) and whose link leads to the innermost region; that run is
// uncounted. A fault's raise calls it before it reads the chain. Beyond Open_Runs::Held runs the
// starts are not kept and the count is left as it is; the program has at most four.
inline void Settle_Interrupted_Chain() {
  std::atomic_signal_fence(std::memory_order_seq_cst);  // what the program stored is all there
  Open_Runs& runs = Open_Runs_Of_Like_Regions;
  if (runs.count == 0 || runs.count > Open_Runs::Held) return;
  const Region_Record* const last = runs.start[runs.count - 1];
  if (last != Innermost_Region && Enclosing_Region(*last) == Innermost_Region) --runs.count;
}

// The same two, not inlined: a region's frame then keeps fewer values across its setjmp and its
// body, neither the addresses of the chain's globals nor its record's. A region's body returns
// with every region inside it closed, so the region to close is the innermost.
[[gnu::noinline]] void Open_Region_Out_Of_Line(Region_Record& record);
[[gnu::noinline]] void Close_Innermost_Region();

// Hands the current occurrence, unchanged, to the innermost open region; with none open, to the
// handling of unhandled occurrences.
[[noreturn]] void Propagate();

// The handling of an occurrence that no open region takes; it never returns. Set once at start-up
// (the top level's report and exit), so that the chain needs nothing of the code above it. Until
// it is set, such an occurrence ends the process with status 1 and no report.
using Unhandled_Occurrence_Handling = void (*)();
void Set_Unhandled_Occurrence_Handling(Unhandled_Occurrence_Handling handling);

// Hands the current occurrence, unchanged, outward from the region that has just declined it; inside
// a run, to the run's outermost region, since every region on the way declines it alike.
[[noreturn]] void Pass_On_Declined();

// Told by template matching, not by comparing addresses, which some builds do not fold.
template <const Error_Identity* Name>
inline constexpr bool Is_Others = false;
template <>
inline constexpr bool Is_Others<Others> = true;

template <const Error_Identity* Name>
constexpr bool Name_Takes(const Error_Identity* identity) {
  if constexpr (Is_Others<Name>) {
    return !identity->Not_Handled_By_Others;
  } else {
    return Name == identity;
  }
}

template <const Error_Identity*... Names>
constexpr bool Handler_Takes(const Error_Identity* identity) {
  return (Name_Takes<Names>(identity) || ...);
}

template <typename Handler>
inline constexpr bool Never_Returns = std::is_same_v<decltype(std::declval<Handler&>()()), Never>;

// The resumed half of a region: its handler runs when it takes the occurrence, which otherwise
// goes on outward. Kept out of the region's frame, so that the frame holds nothing for it.
template <const Error_Identity*... Names, typename Handler>
[[gnu::noinline]] auto Run_Handler(Handler& handler) -> decltype(handler()) {
  if (!Handler_Takes<Names...>(Current_Occurrence().Id)) Pass_On_Declined();
  Carry_On_After_Taken_Occurrence();
  return handler();
}

// The body, with the region open; the region is closed by close() when the body returns.
template <typename Body, typename Close>
[[gnu::always_inline]] inline auto Run_Body(Body& body, Close close) -> decltype(body()) {
  // The record must be complete in memory before the body runs: a fault in code inlined into
  // the body is no call, and the compiler could otherwise sink the record's stores past it.
  asm volatile("" ::: "memory");
  if constexpr (std::is_void_v<decltype(body())>) {
    body();
    close();
  } else {
    auto result = body();
    close();
    return result;
  }
}

// The frame of one open region. Never inlined: its frame is the one that a raise resumes.
//
// The stack protector leaves this frame out. Its one array is the record's resume context, which
// only the compiler's own __builtin_setjmp writes, a fixed number of words; the handler runs in a
// frame of its own (Run_Handler), and a body that may hold an array too runs in one (Guarded_Body
// below). On x86-64 a canary here cost every activation of Factorielle 16 bytes, with g++ 80
// instead of 64 (a fifth of the depth), with clang 112 instead of 96 (a seventh): the canary's
// word does not fit in what the 16-byte alignment leaves.
template <const Error_Identity*... Names, typename Body, typename Handler>
[[gnu::noinline]] __attribute__((no_stack_protector)) auto Region_Frame(Body body, Handler handler) -> decltype(body()) {
  Region_Record record;
  Open_Region_Context(record.platform);
  if (__builtin_setjmp(record.resume) == 0) {
    Open_Region_Out_Of_Line(record);
    return Run_Body(body, Close_Innermost_Region);
  }
  // Resumed by a raise, which has already closed this region: a raise in the handler goes outward.
  if constexpr (Never_Returns<Handler>) {
    Run_Handler<Names...>(handler);
    __builtin_unreachable();
  } else {
    return Run_Handler<Names...>(handler);
  }
}

// What every region asks of its names, its body and its handler.
template <const Error_Identity*... Names, typename Body, typename Handler>
[[gnu::always_inline]] inline void Check_Region(const Body&, const Handler&) {
  static_assert(sizeof...(Names) > 0, "a handler names at least one identity, or Others");
  static_assert(std::is_trivially_destructible_v<Body> && std::is_trivially_destructible_v<Handler>,
                "a raise abandons this frame without running destructors");
}

// A body in a frame of its own, which the stack protector guards when it holds an array.
template <typename Body>
[[gnu::noinline]] auto Guarded_Body(Body& body) -> decltype(body()) {
  return body();
}

// Runs body in a region of its own whose handler, for the identities Names, is handler.
template <const Error_Identity*... Names, typename Body, typename Handler>
[[gnu::always_inline]] inline auto Handled_Region(Body body, Handler handler) -> decltype(body()) {
  Check_Region<Names...>(body, handler);
  return Region_Frame<Names...>([&body]() -> decltype(body()) { return Guarded_Body(body); }, handler);
}

// The same for a body that holds no array, neither of its own nor of what is inlined into it: it
// runs in the region's own frame, one frame per region (Factorielle's activations).
template <const Error_Identity*... Names, typename Body, typename Handler>
[[gnu::always_inline]] inline auto Handled_Region_Without_Array(Body body, Handler handler) -> decltype(body()) {
  Check_Region<Names...>(body, handler);
  return Region_Frame<Names...>(body, handler);
}

}  // namespace errors
