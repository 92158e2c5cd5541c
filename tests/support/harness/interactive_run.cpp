/*
 * Drives one child step by step over pipes or a pseudo-terminal. The constructor makes the
 * descriptors and starts the child, and the waiting and typing calls then pump bytes until their
 * own condition holds, sharing one output buffer, one queue of pending input and one deadline.
 * Finish comes last because it moves the collected outputs into the result. A failed setup leaves
 * its text in harness_error_, which Finish returns instead of a run.
 */
#include "support/harness/interactive_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/harness/child_process.h"
#include "support/harness/descriptors.h"
#include "support/harness/pseudo_terminal.h"

namespace test_support {

struct Interactive_Run::Child : detail::Process {
  using detail::Process::Process;
  unsigned char end_of_file_character = 4;
};

Interactive_Run::Interactive_Run(const Program_Under_Test& program, Console_Kind kind,
                                 std::chrono::milliseconds timeout)
    : child_(new Child(timeout)), kind_(kind) {
  std::array<int, 3> child_fds{-1, -1, -1};
  bool ready = detail::Make_Pipe(child_->stderr_fd, child_fds[2], harness_error_);
  if (ready && kind == Console_Kind::Pipes) {
    ready = detail::Make_Pipe(child_fds[0], child_->input_fd, harness_error_) &&
            detail::Make_Pipe(child_->stdout_fd, child_fds[1], harness_error_);
  } else if (ready) {
    // The slave side becomes the child's standard input and output; the harness keeps the master,
    // one descriptor for typing and one for reading.
    detail::Pseudo_Terminal terminal;
    ready = detail::Open_Pseudo_Terminal(terminal, harness_error_);
    if (ready) {
      child_->end_of_file_character = terminal.end_of_file_character;
      child_->stdout_fd = terminal.master;
      // The master gets a second descriptor so that input and output can each be closed on their
      // own, without closing one number twice.
      child_->input_fd = fcntl(terminal.master, F_DUPFD_CLOEXEC, 0);
      child_fds[0] = terminal.slave;
      child_fds[1] = fcntl(terminal.slave, F_DUPFD_CLOEXEC, 0);
    }
  }
  if (ready) {
    for (const int descriptor : {child_->input_fd, child_->stdout_fd, child_->stderr_fd}) {
      detail::Set_Non_Blocking(descriptor);
    }
    if (!child_->Start(program, child_fds)) harness_error_ = child_->error;
  }
  // The harness must not keep the child's ends: an open write end here would stop it from ever
  // seeing the end of the child's output. This also cleans up after a failed setup, where entries
  // still at -1 are skipped.
  for (int& descriptor : child_fds) detail::Close(descriptor);
}

Interactive_Run::~Interactive_Run() { delete child_; }

std::string Interactive_Run::Wait_For_Output(std::size_t count) {
  // The count runs from the start of the program: after the 8 bytes of "Enter N\n", waiting for 8
  // again returns at once, so the next wait must ask for more.
  child_->Pump([this, count] { return child_->out.size() >= count || child_->stdout_fd < 0; });
  return child_->out;
}

bool Interactive_Run::Type(std::string_view bytes) {
  if (child_->input_fd < 0) return false;
  child_->pending.append(bytes);
  // Dropping input the child never took also empties the queue, so the count of unwritten bytes
  // tells delivery from loss.
  return child_->Pump([this] { return !child_->Input_Pending(); }) && child_->input_unwritten == 0;
}

void Interactive_Run::End_Input() {
  if (kind_ == Console_Kind::Pseudo_Terminal) {
    // At the start of a line, the end-of-file character makes the program's read return 0 bytes.
    Type(std::string(1, static_cast<char>(child_->end_of_file_character)));
    return;
  }
  // Bytes still queued must go out before the pipe closes, or the child would miss them.
  child_->Pump([this] { return !child_->Input_Pending(); });
  detail::Close(child_->input_fd);
}

void Interactive_Run::Close_Output_Reader() {
  if (kind_ == Console_Kind::Pipes) detail::Close(child_->stdout_fd);
}

bool Interactive_Run::Has_Ended() {
  child_->Reap();
  return child_->reaped;
}

bool Interactive_Run::Timed_Out() const { return child_->timed_out; }

bool Interactive_Run::Wait_Until_Asleep() {
  const std::string stat_path = "/proc/" + std::to_string(child_->pid) + "/stat";
  while (detail::Process::Clock::now() < child_->deadline) {
    child_->Reap();
    if (child_->reaped || child_->pid <= 0) return false;
    std::FILE* const stat = std::fopen(stat_path.c_str(), "r");
    char line[512] = {};
    const bool read = stat != nullptr && std::fgets(line, sizeof line, stat) != nullptr;
    if (stat != nullptr) std::fclose(stat);
    // The state follows the parenthesised command name, which may itself hold parentheses.
    const char* const name_end = read ? std::strrchr(line, ')') : nullptr;
    // In "42 (a) b) S 1" the last parenthesis ends the name, and the S two characters on is the
    // state.
    if (name_end != nullptr && name_end[1] == ' ' && name_end[2] == 'S') return true;
    poll(nullptr, 0, 1);
  }
  return false;
}

bool Interactive_Run::Send_Signal(int signal) {
  child_->Reap();
  // Reaping first matters because a reaped child's process id can be given to another process,
  // which must not get the signal.
  return !child_->reaped && child_->pid > 0 && kill(child_->pid, signal) == 0;
}

Run_Result Interactive_Run::Finish() {
  Run_Result result;
  if (!harness_error_.empty()) {
    result.harness_error = harness_error_;
    return result;
  }
  // A condition that never holds keeps pumping until the child has ended and its outputs are
  // drained, or the deadline passes.
  child_->Pump([] { return false; });
  child_->Fill_Result(result);
  return result;
}

}  // namespace test_support
