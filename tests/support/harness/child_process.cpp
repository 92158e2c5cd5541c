#include "support/harness/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "support/harness/descriptors.h"
#include "support/harness/end_with_parent.h"

extern char** environ;

namespace test_support::detail {

namespace {

// The harness writes to pipes whose reader may have gone: it wants EPIPE, not death. The child gets
// the default disposition back before it starts (see Run_Child).
void Ignore_Broken_Pipe_Signal() {
  static const bool done = [] {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
    return true;
  }();
  static_cast<void>(done);
}

// The path of a command: itself when it holds a slash, otherwise the first executable file of
// that name in PATH; empty when there is none.
std::string Command_Path(const std::string& command) {
  if (command.find('/') != std::string::npos) return command;
  const char* search = getenv("PATH");
  std::string_view directories = search != nullptr ? search : "/usr/local/bin:/usr/bin:/bin";
  while (!directories.empty()) {
    const std::size_t colon = directories.find(':');
    std::string directory(directories.substr(0, colon));
    directories.remove_prefix(colon == std::string_view::npos ? directories.size() : colon + 1);
    const std::string candidate = (directory.empty() ? std::string(".") : directory) + "/" + command;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The steps of Run_Child that can fail, as the child reports them to the harness.
enum Child_Step : int { Moving_Descriptor, Setting_Up_Stream, Exec, Setting_Limit, Installing_Filter };

// What the child writes to the harness when a step fails; `limit` is the index of the limit.
struct Failure_Report {
  int step;
  int error;
  int limit;
};

// The failed step in words: "exec", "setting the stack limit".
std::string Step_Text(const Failure_Report& report, const Child_Conditions& conditions) {
  switch (report.step) {
    case Moving_Descriptor: return "moving a descriptor";
    case Setting_Up_Stream: return "setting up a standard stream";
    case Exec: return "exec";
    case Installing_Filter: return "installing the system-call filter";
    case Setting_Limit: {
      const Resource_Limit& limit = conditions.limits.at(static_cast<std::size_t>(report.limit));
      return std::string("setting the ") + limit.name + " limit";
    }
    default: return "step " + std::to_string(report.step);
  }
}

// In the forked child: the descriptors in place, the signals as a shell leaves them, the
// conditions, then exec. A failing step is reported on `status_fd`; success closes it by the exec.
[[noreturn]] void Run_Child(const char* path, char* const* argv, const std::array<int, 3>& child_fds,
                            const Child_Conditions& conditions, int status_fd, pid_t harness) {
  const auto fail = [status_fd](Child_Step step, std::size_t limit = 0) {
    const Failure_Report report{step, errno, static_cast<int>(limit)};
    const ssize_t ignored = write(status_fd, &report, sizeof report);
    static_cast<void>(ignored);
    _exit(127);
  };
  End_With_Parent(harness);
  // Out of the way of 0, 1 and 2 first, so that no dup2 below overwrites a source still needed.
  std::array<int, 3> moved{-1, -1, -1};
  for (std::size_t i = 0; i < 3; ++i) {
    if (child_fds[i] < 0) continue;
    moved[i] = fcntl(child_fds[i], F_DUPFD_CLOEXEC, 10);
    if (moved[i] < 0) fail(Moving_Descriptor);
  }
  for (int target = 0; target < 3; ++target) {
    const int source = moved[static_cast<std::size_t>(target)];
    if (source < 0) {
      close(target);
    } else if (dup2(source, target) < 0) {
      fail(Setting_Up_Stream);
    }
  }
  // Nothing else of the harness reaches the program.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  // The program starts as a user's shell would start it: no signal blocked (unless the conditions
  // block some, as a parent's mask passes through exec), SIGPIPE at its default.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
  for (std::size_t i = 0; i < conditions.limits.size(); ++i) {
    const Resource_Limit& limit = conditions.limits[i];
    if (setrlimit(limit.resource, &limit.value) != 0) fail(Setting_Limit, i);
  }
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int signal : conditions.blocked_signals) sigaddset(&blocked, signal);
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
  if (!conditions.system_call_filter.empty()) {
    const sock_fprog filter{static_cast<unsigned short>(conditions.system_call_filter.size()),
                            const_cast<sock_filter*>(conditions.system_call_filter.data())};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
      fail(Installing_Filter);
    }
  }
  execve(path, argv, conditions.environment.empty() ? environ : conditions.environment.data());
  fail(Exec);
  _exit(127);  // not reached: fail ends the child
}

// Reads what is there; end of stream, or EIO from a pseudo-terminal master whose slave has been
// closed by every process, ends the stream.
void Read_Some(int& descriptor, std::string& into, std::vector<char>& buffer) {
  const ssize_t got = read(descriptor, buffer.data(), buffer.size());
  if (got > 0) {
    into.append(buffer.data(), static_cast<std::size_t>(got));
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    Close(descriptor);
  }
}

// After the child has ended: whatever is left in the stream, up to its end.
void Drain(int& descriptor, std::string& into, std::vector<char>& buffer) {
  while (descriptor >= 0) {
    pollfd fd{descriptor, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0) {
      Close(descriptor);
      break;
    }
    Read_Some(descriptor, into, buffer);
  }
}

}  // namespace

Process::Process(std::chrono::milliseconds run_timeout) : timeout(run_timeout), deadline(Clock::now() + run_timeout) {}

Process::~Process() {
  if (pid > 0 && !reaped) Kill();
  Close(input_fd);
  Close(stdout_fd);
  Close(stderr_fd);
}

bool Process::Start(const Program_Under_Test& program_under_test, const std::array<int, 3>& child_fds,
                    const std::vector<std::string>& program_arguments, const Child_Conditions& conditions) {
  Ignore_Broken_Pipe_Signal();
  const std::string& program = program_under_test.path;
  std::vector<std::string> words;
  if (!program_under_test.launcher.empty()) {
    words.push_back(Command_Path(program_under_test.launcher));
    if (words.back().empty()) {
      error = "launcher " + program_under_test.launcher + " not found in PATH";
      return false;
    }
  }
  words.push_back(program);
  words.insert(words.end(), program_arguments.begin(), program_arguments.end());
  // Built before the fork: the child only execs.
  std::vector<std::vector<char>> arguments;
  for (const std::string& word : words) {
    arguments.emplace_back(word.begin(), word.end());
    arguments.back().push_back('\0');
  }
  std::vector<char*> argv;
  for (std::vector<char>& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int status_read = -1;
  int status_write = -1;
  if (!Make_Pipe(status_read, status_write, error)) return false;

  const pid_t harness = getpid();
  pid = fork();
  if (pid < 0) {
    error = Errno_Text("fork");
    Close(status_read);
    Close(status_write);
    return false;
  }
  if (pid == 0) Run_Child(argv[0], argv.data(), child_fds, conditions, status_write, harness);

  Close(status_write);
  Failure_Report report{};
  ssize_t got;
  do {
    got = read(status_read, &report, sizeof report);
  } while (got < 0 && errno == EINTR);
  Close(status_read);
  if (got > 0) {
    error = std::string("could not start ") + program + " (" + Step_Text(report, conditions) +
            "): " + std::strerror(report.error);
    waitpid(pid, &wait_status, 0);
    reaped = true;
    return false;
  }
  return true;
}

void Process::Reap() {
  if (reaped || pid <= 0) return;
  pid_t got;
  do {
    got = waitpid(pid, &wait_status, WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got == pid) reaped = true;
}

void Process::Kill() {
  kill(pid, SIGKILL);
  pid_t got;
  do {
    got = waitpid(pid, &wait_status, 0);
  } while (got < 0 && errno == EINTR);
  reaped = true;
}

void Process::Drop_Input() {
  input_unwritten += pending.size() - pending_offset;
  pending.clear();
  pending_offset = 0;
  Close(input_fd);
}

bool Process::Pump_Step(std::vector<char>& buffer) {
  Reap();
  if (reaped) {
    // Input the child never took is dropped; a held-open pipe is closed now.
    Drop_Input();
    if (Outputs_Ended()) return true;
  }
  if (input_fd >= 0 && !Input_Pending() && close_input_when_written) Close(input_fd);

  const Clock::time_point now = Clock::now();
  if (now >= deadline) {
    if (!reaped) {
      Kill();
      timed_out = true;
    }
    Drop_Input();
    Drain(stdout_fd, out, buffer);
    Drain(stderr_fd, err, buffer);
    return true;
  }

  std::array<pollfd, 3> fds{};
  nfds_t count = 0;
  std::array<int*, 3> owners{};
  const auto add = [&](int& descriptor, short events) {
    fds[count] = pollfd{descriptor, events, 0};
    owners[count] = &descriptor;
    ++count;
  };
  if (stdout_fd >= 0) add(stdout_fd, POLLIN);
  if (stderr_fd >= 0) add(stderr_fd, POLLIN);
  if (input_fd >= 0 && Input_Pending()) add(input_fd, POLLOUT);

  // Short slices, so that the end of a child with no captured output is seen promptly.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
  const int slice = static_cast<int>(std::clamp<long long>(left, 1, 10));
  if (poll(fds.data(), count, slice) <= 0) return false;

  for (nfds_t i = 0; i < count; ++i) {
    if (fds[i].revents == 0) continue;
    int& descriptor = *owners[i];
    if (&descriptor == &input_fd) {
      Write_Some();
    } else {
      Read_Some(descriptor, &descriptor == &stdout_fd ? out : err, buffer);
    }
  }
  return false;
}

void Process::Write_Some() {
  const std::size_t chunk = std::min<std::size_t>(pending.size() - pending_offset, 65536);
  const ssize_t written = write(input_fd, pending.data() + pending_offset, chunk);
  if (written > 0) {
    pending_offset += static_cast<std::size_t>(written);
    if (!Input_Pending()) {
      pending.clear();
      pending_offset = 0;
    }
  } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
    Drop_Input();  // EPIPE: the child closed its standard input or ended
  }
}

void Process::Fill_Result(Run_Result& result) {
  result.harness_error = error;
  result.stdout_bytes = std::move(out);
  result.stderr_bytes = std::move(err);
  result.timed_out = timed_out;
  result.input_unwritten = input_unwritten;
  result.timeout_ms = timeout.count();
  if (reaped && error.empty() && !timed_out) {
    if (WIFEXITED(wait_status)) {
      result.exited = true;
      result.exit_status = WEXITSTATUS(wait_status);
    } else if (WIFSIGNALED(wait_status)) {
      result.signalled = true;
      result.signal_number = WTERMSIG(wait_status);
    }
  }
}

}  // namespace test_support::detail
