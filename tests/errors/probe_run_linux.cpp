/*
 * Runs a program in a child process under chosen stack limits and records what it wrote and how it
 * ended. Run_Probe makes a pipe for each output stream and forks; the child sets its limits and
 * execs, while the parent drains both pipes and then waits. The order matters: a child blocked on
 * a full pipe would not exit, and a writing end left open in the parent would keep that pipe from
 * ending. Limits_Available tells beforehand whether the limits can be had.
 */
#include "errors/probe_run_linux.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace test_support {
namespace {

constexpr rlim_t Default_Stack_Limit = 8 * 1024 * 1024;

rlimit Limits_Of(Stack_Limits limits) {
  switch (limits) {
    case Stack_Limits::Default_Soft_Limit:
      return {Default_Stack_Limit, RLIM_INFINITY};
    case Stack_Limits::No_Soft_Limit:
      return {RLIM_INFINITY, RLIM_INFINITY};
    case Stack_Limits::Low_Hard_Limit:
      return {Default_Stack_Limit, Default_Stack_Limit};
  }
  return {Default_Stack_Limit, Default_Stack_Limit};
}

// The monotonic clock keeps the deadline unmoved when the system time is changed.
long Seconds_Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec;
}

// In the child, after fork: only async-signal-safe calls until exec.
[[noreturn]] void Become_Program(const std::string& program, const std::string& argument, const rlimit& limits,
                                 int out, int err) {
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  signal(SIGPIPE, SIG_DFL);
  // Set before exec, because the kernel lays out the new program's stack by the limits in force
  // then. Status 125 tells a refused limit from a failed exec, which ends in 127.
  if (setrlimit(RLIMIT_STACK, &limits) != 0) _exit(125);
  char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  execv(program.c_str(), arguments);
  _exit(127);
}

// Reads both pipes until both end, and closes them; false when the deadline came first.
bool Drain(int out, int err, Probe_Run& run, long deadline) {
  pollfd pipes[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* const sinks[2] = {&run.out, &run.err};
  int open_pipes = 2;
  while (open_pipes > 0 && Seconds_Now() <= deadline) {
    // The wait lasts a second at most, so a silent child cannot hold up the check of the deadline.
    if (poll(pipes, 2, 1000) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(pipes[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(pipes[i].fd);
        // poll skips a negative descriptor, and the loop at the end does not close it again.
        pipes[i].fd = -1;
        --open_pipes;
      }
    }
  }
  for (const pollfd& pipe_end : pipes)
    if (pipe_end.fd >= 0) close(pipe_end.fd);
  return open_pipes == 0;
}

}  // namespace

bool Limits_Available(Stack_Limits limits) {
  rlimit current{};
  if (getrlimit(RLIMIT_STACK, &current) != 0) return false;
  const rlim_t wanted = Limits_Of(limits).rlim_max;
  // An unprivileged process cannot raise its hard limit: under one of 64 MiB the wanted 8 MiB
  // passes and an unlimited one fails.
  return current.rlim_max == RLIM_INFINITY || (wanted != RLIM_INFINITY && wanted <= current.rlim_max);
}

Probe_Run Run_Probe(const std::string& program, const std::string& argument, Stack_Limits limits,
                    int timeout_seconds) {
  Probe_Run run;
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) {
    run.harness_error = std::string("pipe: ") + std::strerror(errno);
    return run;
  }
  const rlimit child_limits = Limits_Of(limits);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    close(err[0]);
    Become_Program(program, argument, child_limits, out[1], err[1]);
  }
  close(out[1]);
  close(err[1]);
  if (child < 0) {
    run.harness_error = std::string("fork: ") + std::strerror(errno);
    close(out[0]);
    close(err[0]);
    return run;
  }
  if (!Drain(out[0], err[0], run, Seconds_Now() + timeout_seconds)) {
    // waitpid below has no timeout, so a child that overran is killed first.
    kill(child, SIGKILL);
    run.harness_error = "still running after " + std::to_string(timeout_seconds) + " s: killed";
  }
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) run.signal = WTERMSIG(wait_status);
  return run;
}

}  // namespace test_support
