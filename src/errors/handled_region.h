// Handled regions: a body that runs with the region open, and a handler for the identities it names.
//
//   return Handled_Region<&CONSTRAINT_ERROR>(
//       [N]() -> Natural { ...body, may raise... },
//       []() -> Natural { ...handler, runs when the body raised CONSTRAINT_ERROR... });
//
// Handled_Region<Others>(...) has a catch-all handler, which takes every identity but those whose
// Not_Handled_By_Others is true.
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

#include <type_traits>

#include "errors/error_identity.h"
#include "errors/occurrence.h"
#include "errors/region_context.h"

namespace errors {

// Stands for "every other identity" in a handler's list of names; no raised occurrence is without
// an identity, so the null pointer names none of them.
inline constexpr const Error_Identity* Others = nullptr;

// One open region, living in the frame of the region's own function.
struct Region_Record {
  void* resume[5];  // the context that a raise resumes, as __builtin_setjmp keeps it
  Region_Record* enclosing;
  [[no_unique_address]] Region_Context platform;  // the platform's state to restore with it
};

// The innermost open region, or nullptr when none is open.
extern constinit Region_Record* Innermost_Region;

// Hands the current occurrence, unchanged, to the innermost open region; with none open, to the
// top-level handling of unhandled occurrences.
[[noreturn]] void Propagate();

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

// The resumed half of a region: its handler runs when it takes the occurrence, which otherwise
// goes on outward. Kept out of the region's frame, so that the frame holds nothing for it.
template <const Error_Identity*... Names, typename Handler>
[[gnu::noinline]] auto Run_Handler(Handler& handler) -> decltype(handler()) {
  if (!Handler_Takes<Names...>(Current_Occurrence().Id)) Propagate();
  Carry_On_After_Taken_Occurrence();
  return handler();
}

// The frame of one open region. Never inlined: its frame is the one that a raise resumes.
template <const Error_Identity*... Names, typename Body, typename Handler>
[[gnu::noinline]] auto Handled_Region(Body body, Handler handler) -> decltype(body()) {
  static_assert(sizeof...(Names) > 0, "a handler names at least one identity, or Others");
  static_assert(std::is_trivially_destructible_v<Body> && std::is_trivially_destructible_v<Handler>,
                "a raise abandons this frame without running destructors");
  Region_Record record;
  record.enclosing = Innermost_Region;
  Open_Region_Context(record.platform);
  if (__builtin_setjmp(record.resume) == 0) {
    Innermost_Region = &record;
    // The record must be complete in memory before the body runs: a fault in code inlined into
    // the body is no call, and the compiler could otherwise sink the record's stores past it.
    asm volatile("" ::: "memory");
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      Innermost_Region = record.enclosing;
      return;
    } else {
      auto result = body();
      Innermost_Region = record.enclosing;
      return result;
    }
  }
  // Resumed by a raise, which has already closed this region: a raise in the handler goes outward.
  return Run_Handler<Names...>(handler);
}

}  // namespace errors
