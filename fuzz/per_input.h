// The dialogue once per input, many inputs in one process: each input runs as the process of its
// own would run it once its start-up is done, from a standard input read from its start, with the
// console files at page, line and column 1, to its normal end (the finalisation) or to the report
// of an occurrence that no region takes.
//
//   int main() { fuzz::Run_Per_Input({Next_Input, Dialogue_Begins, Input_Ended}); }
//
// Standard input must be a regular file, rewritten with the next input before Next_Input returns
// true, through the same open file (as AFL++ rewrites it): each input is read from offset 0.
// Between inputs the process keeps what does not depend on the input: the stack and the fault
// handler, the registered identities, the platform streams.
#pragma once

namespace fuzz {

// What runs the inputs is told when each begins and ends.
struct Input_Source {
  // True when the next input is on standard input; false ends the process, with the status of
  // the last input.
  bool (*next)();
  // The process is ready for the input: the dialogue begins.
  void (*dialogue_begins)();
  // The dialogue has ended, with the status that the input's own process would have ended with.
  void (*input_ended)(int status);
};

inline constexpr int Normal_End_Status = 0;
inline constexpr int Reported_End_Status = 1;

[[noreturn]] void Run_Per_Input(Input_Source source);

}  // namespace fuzz
