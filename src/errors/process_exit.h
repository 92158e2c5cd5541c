// Ending the process through the runtime's exit, which runs its own exit processing.
#pragma once

namespace errors {

inline constexpr int Normal_Exit_Status = 0;
inline constexpr int Unhandled_Exit_Status = 1;

[[noreturn]] void Exit_Process(int status);

}  // namespace errors
