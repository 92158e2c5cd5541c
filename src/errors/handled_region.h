// Handled regions: a body that runs with the region open, and a handler for the identities it names.
//
//   return Handled_Region<&CONSTRAINT_ERROR>(
//       [N]() -> Natural { ...body, may raise... },
//       []() -> Natural { ...handler, runs when the body raised CONSTRAINT_ERROR... });
//
// Handled_Region<Others>(...) has a catch-all handler, which takes every identity but those whose
// Not_Handled_By_Others is true.
//
// A handler that always ends by raising is declared to return Never, and captures nothing:
//
//       []() -> Never { Raise_Exception(FACTORIELLE_ERROR, "quimbel:17"); }
//
// Its region never returns once resumed, so where the processor allows, it resumes with a plain
// jump and its frame keeps no copy of the registers that its caller keeps (errors/plain_resume.h).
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

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "errors/error_identity.h"
#include "errors/occurrence.h"
#include "errors/plain_resume.h"
#include "errors/region_context.h"
#include "errors/resume_buffer.h"

namespace errors {

// Stands for "every other identity" in a handler's list of names; no raised occurrence is without
// an identity, so the null pointer names none of them.
inline constexpr const Error_Identity* Others = nullptr;

// The type of what a handler that never returns returns: no value of it can be made.
struct Never {
  Never() = delete;
};

// The link's low bits hold flags (below), so a record is aligned to at least 4 bytes, also where a
// pointer needs only 2 (m68k).
inline constexpr std::size_t Region_Record_Alignment = alignof(void*) > 4 ? alignof(void*) : 4;

// One open region, living in the frame of the region's own function.
struct alignas(Region_Record_Alignment) Region_Record {
  void* resume[Resume_Words];  // the context that a raise resumes, kept as __builtin_setjmp keeps it
  std::uintptr_t link;         // the enclosing record's address, plus the flags below
  [[no_unique_address]] Region_Context platform;  // the platform's state to restore with it
};

// Flags in a record's link, whose low bits are free: records are aligned to a pointer's width.
inline constexpr std::uintptr_t Run_Start = 1;     // this region starts a run (below)
inline constexpr std::uintptr_t Plain_Resumed = 2;  // this region resumes with a plain jump
static_assert(alignof(Region_Record) >= 4);
static_assert(!Plain_Resume_Available || Resume_Words >= 3, "the plain resume keeps three words");

// The innermost open region, or nullptr when none is open.
extern constinit Region_Record* Innermost_Region;

inline Region_Record* Enclosing_Region(const Region_Record& record) {
  return reinterpret_cast<Region_Record*>(record.link & ~(Run_Start | Plain_Resumed));
}

// Like regions are those of one region function, so with one handler, which takes or declines an
// occurrence alike in all of them; they are told by the address at which a raise resumes them. A
// run is a stretch of the chain of like regions, each directly inside the next (every activation of
// a recursive function with a region): an occurrence that its innermost region declines goes
// straight to the run's outermost region, whose frame is the run's outermost too, and on from there.
inline const void* Kind_Of(const Region_Record& record) { return record.resume[Resume_Address_Word]; }

inline bool Starts_Run(const Region_Record& record) { return (record.link & Run_Start) != 0; }

// The runs of the chain of open regions, outermost first: the outermost region of each. A chain of
// more runs than Held, where the inner ones are not kept, passes those region by region.
struct Open_Runs {
  static constexpr std::size_t Held = 16;
  std::size_t count;
  Region_Record* start[Held];
};
extern constinit Open_Runs Runs;

// Links record, whose resume address is set, into the chain as the innermost open region.
inline void Open_Region(Region_Record& record, std::uintptr_t resumed_plainly) {
  Region_Record* const enclosing = Innermost_Region;
  const bool starts_run = enclosing == nullptr || Kind_Of(*enclosing) != Kind_Of(record);
  record.link = reinterpret_cast<std::uintptr_t>(enclosing) | (starts_run ? Run_Start : 0) | resumed_plainly;
  if (starts_run) {
    if (Runs.count < Open_Runs::Held) Runs.start[Runs.count] = &record;
    ++Runs.count;
  }
  Innermost_Region = &record;
}


// Unlinks record, the innermost open region.
inline void Close_Region(const Region_Record& record) {
  Innermost_Region = Enclosing_Region(record);
  Runs.count -= record.link & Run_Start;
}

// The same two, not inlined: a region's frame then keeps fewer values across its setjmp and its
// body, neither the addresses of the chain's globals nor its record's. A region's body returns
// with every region inside it closed, so the region to close is the innermost.
[[gnu::noinline]] void Open_Region_Out_Of_Line(Region_Record& record);
[[gnu::noinline]] void Close_Innermost_Region();

// Hands the current occurrence, unchanged, to the innermost open region; with none open, to the
// top-level handling of unhandled occurrences.
[[noreturn]] void Propagate();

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

// The same for a region resumed plainly, where no register holds anything: the handler, which
// captures nothing, is made here.
template <typename Handler, const Error_Identity*... Names>
[[gnu::noinline]] [[noreturn]] void Run_Handler_That_Never_Returns() {
  if (!Handler_Takes<Names...>(Current_Occurrence().Id)) Pass_On_Declined();
  Carry_On_After_Taken_Occurrence();
  Handler{}();
  __builtin_unreachable();  // a Never cannot be made, so the handler has raised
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
template <const Error_Identity*... Names, typename Body, typename Handler>
[[gnu::noinline]] auto Region_Frame(Body body, Handler handler) -> decltype(body()) {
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

// The frame of one open region whose handler never returns, resumed plainly.
template <typename Handler, const Error_Identity*... Names, typename Body>
[[gnu::noinline]] auto Plainly_Resumed_Region_Frame(Body body) -> decltype(body()) {
  Region_Record record;
  Open_Region_Context(record.platform);
  // Linked into the chain out of line, which leaves the frame fewer registers to keep.
  if (quimbel_open_plain_region(record.resume) == 0) return Run_Body(body, [&record] { Close_Region(record); });
  Run_Handler_That_Never_Returns<Handler, Names...>();
}

// Runs body in a region of its own whose handler, for the identities Names, is handler.
template <const Error_Identity*... Names, typename Body, typename Handler>
[[gnu::always_inline]] inline auto Handled_Region(Body body, Handler handler) -> decltype(body()) {
  static_assert(sizeof...(Names) > 0, "a handler names at least one identity, or Others");
  static_assert(std::is_trivially_destructible_v<Body> && std::is_trivially_destructible_v<Handler>,
                "a raise abandons this frame without running destructors");
  if constexpr (Never_Returns<Handler>) {
    static_assert(std::is_default_constructible_v<Handler>, "a handler that never returns captures nothing");
  }
  if constexpr (Plain_Resume_Available && Never_Returns<Handler>) {
    return Plainly_Resumed_Region_Frame<Handler, Names...>(body);
  } else {
    return Region_Frame<Names...>(body, handler);
  }
}

}  // namespace errors
