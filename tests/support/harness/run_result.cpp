/*
 * Puts the ending of a run into words for test messages, with a harness error named before
 * anything else and a hang before an exit or a signal.
 */
#include "support/harness/run_result.h"

#include <string.h>

#include <sstream>

namespace test_support {

std::string Run_Result::Ending() const {
  std::ostringstream text;
  if (!harness_error.empty()) {
    text << "harness error: " << harness_error;
  } else if (timed_out) {
    text << "hung: still running after " << timeout_ms << " ms, killed";
  } else if (exited) {
    text << "exit status " << exit_status;
  } else if (signalled) {
    text << "killed by signal " << signal_number << " (" << strsignal(signal_number) << ")";
  } else {
    text << "no ending recorded";
  }
  return text.str();
}

}  // namespace test_support
