/*
 * Runs a program as a child process, feeds its input, captures its output under a deadline, and
 * describes how two byte strings differ. Run_Program and Interactive_Run both build on
 * detail::Process: descriptors are made first, Start forks and execs, the caller closes its copies
 * of the child's ends, and Pump then moves bytes and watches for the child's end. They share the
 * state in that object: descriptors, where -1 means closed, the pending input, the captured output
 * and the wait status. Fill_Result turns this state into a Run_Result once pumping is over. The
 * text functions at the end need no process.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

extern char** environ;

namespace test_support {

namespace detail {

using Clock = std::chrono::steady_clock;

// Reads errno, so it has to be called before anything else that may change it, such as a close.
std::string Errno_Text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The variable is set to -1, so a second call on it does nothing. Several paths may therefore
// close the same member without hitting a number that has since been given to another file.
void Close(int& descriptor) {
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
}

constexpr rlim_t Shell_Stack_Limit = 8 * 1024 * 1024;

// Inherited leaves the switch and is answered with this process's current limits, so the child can
// set what it gets without knowing which case was chosen.
rlimit Limits_Of(Stack_Limits limits) {
  switch (limits) {
    case Stack_Limits::Inherited:
      break;
    case Stack_Limits::Default_Soft_Limit:
      return {Shell_Stack_Limit, RLIM_INFINITY};
    case Stack_Limits::No_Soft_Limit:
      return {RLIM_INFINITY, RLIM_INFINITY};
    case Stack_Limits::Low_Hard_Limit:
      return {Shell_Stack_Limit, Shell_Stack_Limit};
  }
  rlimit own{};
  getrlimit(RLIMIT_STACK, &own);
  return own;
}

// The harness writes to pipes whose reader may have gone: it wants EPIPE, not death. The child gets
// the default disposition back before it starts (see Start).
void Ignore_Broken_Pipe_Signal() {
  // The static is initialised on the first call only, so the disposition is changed once and then
  // holds for the whole harness process.
  static const bool done = [] {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
    return true;
  }();
  static_cast<void>(done);
}

// A write may take fewer bytes than offered: when 4 of 10 are taken, the loop goes on with the
// other 6. The descriptor should be a blocking one, since EAGAIN counts as a failure. On false,
// errno is that of the failed write.
bool Write_All(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The path of a command: itself when it holds a slash, otherwise the first executable file of
// that name in PATH; empty when there is none.
std::string Command_Path(const std::string& command) {
  if (command.find('/') != std::string::npos) return command;
  const char* search = getenv("PATH");
  // The fallback list serves only when PATH is unset. A PATH that is set but empty leaves no
  // directory to try, and the result is empty.
  std::string_view directories = search != nullptr ? search : "/usr/local/bin:/usr/bin:/bin";
  while (!directories.empty()) {
    const std::size_t colon = directories.find(':');
    std::string directory(directories.substr(0, colon));
    // Without a colon this was the last directory and the rest is dropped. Adding 1 to npos would
    // give 0, nothing would be removed and the loop would not end.
    directories.remove_prefix(colon == std::string_view::npos ? directories.size() : colon + 1);
    // An empty entry means the current directory: "/bin::/usr/bin" tries "./" second.
    const std::string candidate = (directory.empty() ? std::string(".") : directory) + "/" + command;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// An unlinked temporary regular file, open for reading and writing; -1 with `error` set on failure.
int Make_Temporary_File(std::string& error) {
  const char* directory = getenv("TMPDIR");
  if (directory == nullptr || *directory == '\0') directory = "/tmp";
  std::string pattern = std::string(directory) + "/quimbel-e2e-XXXXXX";
  // mkostemp writes the name it chose over the X characters, so it needs a writable copy that ends
  // in a null byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) {
    error = Errno_Text("mkostemp");
    return -1;
  }
  // The file lives on without a name until its last descriptor is closed, so nothing stays on disk
  // however the run ends.
  unlink(name.data());
  return descriptor;
}

// Each descriptor is opened close-on-exec; the child's standard streams are made with dup2, whose
// copies do not carry that flag.
int Open(const char* path, int flags, std::string& error) {
  const int descriptor = open(path, flags | O_CLOEXEC);
  if (descriptor < 0) error = Errno_Text(path);
  return descriptor;
}

void Set_Non_Blocking(int descriptor) {
  // F_SETFL replaces the status flags as a set, so the present ones are read first and kept.
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags >= 0) fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
}

// One child process and the harness's ends of its standard streams.
class Process {
 public:
  // Set by Start, or by a caller that fails while preparing the run. While it holds text,
  // Fill_Result reports no exit status or signal.
  std::string error;
  // Stays -1 until a fork succeeds; Pump and Reap then have nothing to do, and the destructor
  // kills nothing.
  pid_t pid = -1;
  int input_fd = -1;   // the harness's write end of the child's standard input
  int stdout_fd = -1;  // the harness's read end of the child's standard output
  int stderr_fd = -1;  // the harness's read end of the child's standard error
  bool close_input_when_written = false;
  std::string pending;  // input still to be written, from pending_offset on
  // Moving an offset forward avoids shifting the rest of the string after a partial write. It
  // returns to 0 whenever pending is emptied.
  std::size_t pending_offset = 0;
  // Grows when input is given up because the child has ended, has closed its standard input or has
  // run out of time.
  std::size_t input_unwritten = 0;
  std::string out;
  std::string err;
  bool reaped = false;
  // Holds the child's ending only once reaped is true.
  int wait_status = 0;
  bool timed_out = false;
  std::chrono::milliseconds timeout{};
  Clock::time_point deadline;

  // The deadline counts from construction, so the time spent on preparing is included, and an
  // interactive run has a single deadline for all its steps together.
  explicit Process(std::chrono::milliseconds run_timeout) : timeout(run_timeout), deadline(Clock::now() + run_timeout) {}
  ~Process() {
    // A child that has not been waited for is killed and reaped here, so that neither a running
    // program nor a zombie outlives the object.
    if (pid > 0 && !reaped) Kill();
    Close(input_fd);
    Close(stdout_fd);
    Close(stderr_fd);
  }
  // A copy would hold the same pid and descriptors, and its destructor would kill and close them a
  // second time.
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts the program with the given descriptors as its standard input, output and error (-1: that
  // descriptor is closed in the child). The caller closes its copies afterwards.
  bool Start(const Program_Under_Test& program_under_test, const std::array<int, 3>& child_fds,
             const std::vector<std::string>& program_arguments = {},
             Stack_Limits stack_limits = Stack_Limits::Inherited, std::size_t address_space_limit = 0) {
    // Done before the fork, since the very first write to the child may already find the reader
    // gone.
    Ignore_Broken_Pipe_Signal();
    const std::string& program = program_under_test.path;
    std::vector<std::string> words;
    if (!program_under_test.launcher.empty()) {
      // execve does not search PATH, so the launcher's path is found here. The program then
      // becomes the launcher's first argument, with its own arguments after it.
      words.push_back(Command_Path(program_under_test.launcher));
      if (words.back().empty()) {
        error = "launcher " + program_under_test.launcher + " not found in PATH";
        return false;
      }
    }
    words.push_back(program);
    words.insert(words.end(), program_arguments.begin(), program_arguments.end());
    const rlimit child_limits = Limits_Of(stack_limits);
    rlimit child_address_space{};
    // The child sets this limit in every case, so when no limit was asked for the present one is
    // read here and set again unchanged.
    getrlimit(RLIMIT_AS, &child_address_space);
    if (address_space_limit != 0) child_address_space = {address_space_limit, address_space_limit};
    // Built before the fork: the child only execs.
    std::vector<std::vector<char>> arguments;
    for (const std::string& word : words) {
      arguments.emplace_back(word.begin(), word.end());
      arguments.back().push_back('\0');
    }
    // The pointers lead into the copies in arguments, which have to stay in place until the fork.
    // The closing null pointer is how execve finds the end of the list.
    std::vector<char*> argv;
    for (std::vector<char>& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int status_pipe[2];
    // This pipe tells the parent how the exec went. A successful exec closes the child's write
    // end, as it is close-on-exec, and the parent reads 0 bytes; a failed step first sends its
    // number and errno.
    if (pipe2(status_pipe, O_CLOEXEC) != 0) {
      error = Errno_Text("pipe2");
      return false;
    }

    pid = fork();
    if (pid < 0) {
      error = Errno_Text("fork");
      close(status_pipe[0]);
      close(status_pipe[1]);
      return false;
    }
    // Run_Child does not return, so all that follows runs in the parent alone.
    if (pid == 0) Run_Child(argv[0], argv.data(), child_fds, child_limits, child_address_space, status_pipe[1]);

    // The parent's own write end has to go before the read, which would otherwise wait for an end
    // of file that cannot come.
    close(status_pipe[1]);
    std::array<int, 2> report{};
    ssize_t got;
    do {
      got = read(status_pipe[0], report.data(), sizeof report);
    } while (got < 0 && errno == EINTR);
    close(status_pipe[0]);
    if (got > 0) {
      // Indexed by the number that Run_Child gives to fail, so 2 is the exec and 4 the
      // address-space limit. A new step needs an entry at its own number, since at() throws beyond
      // the last.
      static constexpr std::array<const char*, 5> steps{"moving a descriptor", "setting up a standard stream", "exec",
                                                        "setting the stack limit", "setting the address-space limit"};
      error = std::string("could not start ") + program + " (" + steps.at(static_cast<std::size_t>(report[0])) +
              "): " + std::strerror(report[1]);
      // The child exits right after its report, so this wait is short. Marking it as reaped keeps
      // the destructor from signalling a pid that may by then belong to another process.
      waitpid(pid, &wait_status, 0);
      reaped = true;
      return false;
    }
    return true;
  }

  // Looks without waiting: waitpid gives 0 while the child still runs, and reaped stays false.
  // Once the child has been waited for, the call does nothing.
  void Reap() {
    if (reaped || pid <= 0) return;
    pid_t got;
    do {
      got = waitpid(pid, &wait_status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == pid) reaped = true;
  }

  // SIGKILL can be neither caught nor ignored, so the blocking wait comes to an end. Callers check
  // reaped first, because the pid of a child already waited for may have been reused.
  void Kill() {
    kill(pid, SIGKILL);
    pid_t got;
    do {
      got = waitpid(pid, &wait_status, 0);
    } while (got < 0 && errno == EINTR);
    reaped = true;
  }

  bool Input_Pending() const { return pending_offset < pending.size(); }

  void Drop_Input() {
    // Pump may call this in every round after the child's end; with pending already empty, a
    // repeated call adds 0.
    input_unwritten += pending.size() - pending_offset;
    pending.clear();
    pending_offset = 0;
    Close(input_fd);
  }

  // A stream that was never captured is -1 from the start and counts as ended.
  bool Outputs_Ended() const { return stdout_fd < 0 && stderr_fd < 0; }

  // Moves bytes between the harness and the child until `done` holds, the child has ended and its
  // outputs are drained, or the deadline passes (the child is then killed). Returns done().
  template <typename Done>
  bool Pump(Done done) {
    if (pid <= 0) return done();  // never started
    std::vector<char> buffer(65536);
    for (;;) {
      // Tested before the deadline, so a condition that already holds succeeds even when the time
      // is up.
      if (done()) return true;
      Reap();
      if (reaped) {
        // Input the child never took is dropped; a held-open pipe is closed now.
        Drop_Input();
        // An ended child may have left bytes in its pipes, so the loop goes on until both streams
        // have closed. A process it left behind with a write end still open can keep this going up
        // to the deadline.
        if (Outputs_Ended()) return done();
      }
      // Closing the pipe is what shows the child the end of its input. Interactive runs leave the
      // flag false and close the pipe through End_Input.
      if (input_fd >= 0 && !Input_Pending() && close_input_when_written) Close(input_fd);

      const Clock::time_point now = Clock::now();
      if (now >= deadline) {
        // Only a child that still runs counts as timed out, not one that ended while another
        // process kept its outputs open.
        if (!reaped) {
          Kill();
          timed_out = true;
        }
        Drop_Input();
        // What the child wrote before it was killed is kept for the report.
        Drain(stdout_fd, out, buffer);
        Drain(stderr_fd, err, buffer);
        return done();
      }

      std::array<pollfd, 3> fds{};
      nfds_t count = 0;
      // Each entry points at the member its descriptor came from, so that closing it below resets
      // that member and not a copy.
      int* owners[3] = {nullptr, nullptr, nullptr};
      const auto add = [&](int& descriptor, short events) {
        fds[count] = pollfd{descriptor, events, 0};
        owners[count] = &descriptor;
        ++count;
      };
      if (stdout_fd >= 0) add(stdout_fd, POLLIN);
      if (stderr_fd >= 0) add(stderr_fd, POLLIN);
      // Polled only while there are bytes to send: an idle pipe is normally writable, and poll
      // would then return at once in every round.
      if (input_fd >= 0 && Input_Pending()) add(input_fd, POLLOUT);

      // Short slices, so that the end of a child with no captured output is seen promptly.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
      // With 2500 ms left the slice is 10, with 3 left it is 3. Less than a millisecond counts as
      // 0 and is raised to 1, so the loop does not spin.
      const int slice = static_cast<int>(std::clamp<long long>(left, 1, 10));
      const int ready = poll(fds.data(), count, slice);
      // Neither a slice that ran out nor an interrupted call is an error here: the next round
      // looks at the child and the clock again. With no descriptor to watch, poll serves as a
      // short sleep.
      if (ready <= 0) continue;

      for (nfds_t i = 0; i < count; ++i) {
        // POLLHUP and POLLERR arrive without being asked for; the read or write that follows meets
        // the end or the error and closes the descriptor.
        if (fds[i].revents == 0) continue;
        int& descriptor = *owners[i];
        if (&descriptor == &input_fd) {
          Write_Some();
        } else {
          Read_Some(descriptor, &descriptor == &stdout_fd ? out : err, buffer);
        }
      }
    }
  }

 private:
  [[noreturn]] static void Run_Child(const char* path, char* const* argv, const std::array<int, 3>& child_fds,
                                     const rlimit& stack_limits, const rlimit& address_space, int status_fd) {
    const auto fail = [status_fd](int step) {
      // errno is stored before the write can change it. The exit is by _exit, so that the copies
      // of the harness's exit handlers and unflushed streams are left alone in the child.
      const std::array<int, 2> report{step, errno};
      const ssize_t ignored = write(status_fd, report.data(), sizeof report);
      static_cast<void>(ignored);
      _exit(127);
    };
    // Out of the way of 0, 1 and 2 first, so that no dup2 below overwrites a source still needed.
    std::array<int, 3> moved{-1, -1, -1};
    for (std::size_t i = 0; i < 3; ++i) {
      if (child_fds[i] < 0) continue;
      // Given {5, 0, 1}, a direct dup2(5, 0) would destroy the source of descriptor 1. The copies
      // get numbers from 10 up, which no target can hit.
      moved[i] = fcntl(child_fds[i], F_DUPFD_CLOEXEC, 10);
      if (moved[i] < 0) fail(0);
    }
    for (int target = 0; target < 3; ++target) {
      const int source = moved[static_cast<std::size_t>(target)];
      if (source < 0) {
        // Without this close, the child would inherit the harness's own stream under that number.
        close(target);
      } else if (dup2(source, target) < 0) {
        fail(1);
      }
    }
    // Nothing else of the harness reaches the program.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    // The program starts as a user's shell would start it: no signal blocked, SIGPIPE at its default.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // An ignored signal stays ignored through exec, so the harness's own setting would otherwise
    // reach the program, whose writes to a broken pipe would then not end it.
    sigaction(SIGPIPE, &action, nullptr);
    // Set before the exec, as limits pass through it and the kernel uses the stack limit when it
    // lays out the new program's memory.
    if (setrlimit(RLIMIT_STACK, &stack_limits) != 0) fail(3);
    if (setrlimit(RLIMIT_AS, &address_space) != 0) fail(4);
    execve(path, argv, environ);
    // execve returns only when it has failed, so this needs no condition.
    fail(2);
    // The lambda is not declared as one that does not return; this line keeps the function's own
    // promise.
    _exit(127);
  }

  void Write_Some() {
    // One write per call, so that Pump can attend to the outputs in between: 100000 pending bytes
    // are offered as 65536 and, if all of those are taken, 34464.
    const std::size_t chunk = std::min<std::size_t>(pending.size() - pending_offset, 65536);
    const ssize_t written = write(input_fd, pending.data() + pending_offset, chunk);
    if (written > 0) {
      pending_offset += static_cast<std::size_t>(written);
      if (!Input_Pending()) {
        // Emptied completely, so that bytes appended later by Type start at offset 0 again.
        pending.clear();
        pending_offset = 0;
      }
    } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
      Drop_Input();  // EPIPE: the child closed its standard input or ended
    }
  }

  // Reads what is there; end of stream, or EIO from a pseudo-terminal master whose slave has been
  // closed by every process, ends the stream.
  static void Read_Some(int& descriptor, std::string& into, std::vector<char>& buffer) {
    // One read per call is enough, since poll reports whatever is left in the next round.
    const ssize_t got = read(descriptor, buffer.data(), buffer.size());
    if (got > 0) {
      into.append(buffer.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      Close(descriptor);
    }
  }

  // After the child has ended: whatever is left in the stream, up to its end.
  static void Drain(int& descriptor, std::string& into, std::vector<char>& buffer) {
    while (descriptor >= 0) {
      pollfd fd{descriptor, POLLIN, 0};
      // A zero timeout takes what is already there and does not wait for another process that may
      // still hold the write end.
      if (poll(&fd, 1, 0) <= 0) {
        Close(descriptor);
        break;
      }
      Read_Some(descriptor, into, buffer);
    }
  }
};

// The captured bytes are moved out of the process, so this belongs at the very end of a run.
void Fill_Result(Process& process, Run_Result& result) {
  result.harness_error = process.error;
  result.stdout_bytes = std::move(process.out);
  result.stderr_bytes = std::move(process.err);
  result.timed_out = process.timed_out;
  result.input_unwritten = process.input_unwritten;
  result.timeout_ms = process.timeout.count();
  // A child that failed to start, or was killed at the deadline, gets neither exit status nor
  // signal: the 127 or SIGKILL would be the harness's doing and not the program's.
  if (process.reaped && process.error.empty() && !process.timed_out) {
    if (WIFEXITED(process.wait_status)) {
      result.exited = true;
      result.exit_status = WEXITSTATUS(process.wait_status);
    } else if (WIFSIGNALED(process.wait_status)) {
      result.signalled = true;
      result.signal_number = WTERMSIG(process.wait_status);
    }
  }
}

// The descriptor the child gets for an output sink; for Pipe the harness's read end goes to
// `harness_end`, for Regular_File the file itself.
int Output_For_Child(Output_Sink sink, int& harness_end, std::string& error) {
  switch (sink) {
    case Output_Sink::Pipe:
    case Output_Sink::Broken_Pipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) {
        error = Errno_Text("pipe2");
        return -1;
      }
      if (sink == Output_Sink::Broken_Pipe) {
        close(ends[0]);  // the reader is gone before the child writes anything
      } else {
        harness_end = ends[0];
        // The flag is set on the harness's end alone, so the child's writes to a full pipe still
        // block until Pump has read some of it.
        Set_Non_Blocking(ends[0]);
      }
      return ends[1];
    }
    case Output_Sink::Regular_File: {
      const int file = Make_Temporary_File(error);
      // The duplicate shares the open file with the child's descriptor, and it remains when the
      // caller closes that one.
      if (file >= 0) harness_end = fcntl(file, F_DUPFD_CLOEXEC, 0);
      return file;
    }
    case Output_Sink::Full_Device:
      return Open("/dev/full", O_WRONLY, error);
    case Output_Sink::Closed:
      // No error is set, which is how the caller tells a wanted closed descriptor from a failure.
      return -1;
  }
  return -1;
}

std::string Read_Whole_File(int descriptor) {
  std::string bytes;
  std::vector<char> buffer(65536);
  // Reads at its own offset. The shared one stands where the child's writing left it, usually at
  // the end of the file, where a plain read would return nothing.
  off_t offset = 0;
  for (;;) {
    const ssize_t got = pread(descriptor, buffer.data(), buffer.size(), offset);
    if (got <= 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
    offset += got;
  }
  return bytes;
}

}  // namespace detail

// The order of the tests is the order of precedence. For a harness error or a hang, Fill_Result
// has left exited and signalled false.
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

// For Windows, each "\n" gets a "\r" before it: the 4 bytes of "a\nb\n" become 6. A "\r" already
// in the text is not looked at, so expected texts should be written with "\n" alone.
std::string Program_Under_Test::Platform_Text(std::string_view text) const {
  if (platform == Program_Platform::Linux) return std::string(text);
  std::string bytes;
  // Room for one line end in every 8 bytes; a text with more of them only makes the string grow.
  bytes.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

// Gives, for example, "t.exe (Windows, through wine)", or "t (Linux)" when there is no launcher.
std::string Program_Under_Test::Description() const {
  std::string text = path + (Is_Windows() ? " (Windows" : " (Linux");
  if (!launcher.empty()) text += ", through " + launcher;
  return text + ")";
}

Program_Under_Test Program_From_Environment(const std::string& built) {
  // An unset variable and an empty one are treated alike.
  const auto variable = [](const char* name) {
    const char* value = getenv(name);
    return std::string(value != nullptr ? value : "");
  };
  Program_Under_Test program;
  program.path = variable("QUIMBEL_E2E_PROGRAM");
  if (program.path.empty()) program.path = built;
  program.launcher = variable("QUIMBEL_E2E_LAUNCHER");
  const std::string platform = variable("QUIMBEL_E2E_PLATFORM");
  if (platform == "windows") {
    program.platform = Program_Platform::Windows;
  } else if (!platform.empty() && platform != "linux") {
    std::fprintf(stderr, "QUIMBEL_E2E_PLATFORM is \"%s\": expected \"windows\" or \"linux\"\n", platform.c_str());
    // An unknown platform name ends the whole test process, since expected texts depend on the
    // platform and a guess would make them misleading.
    std::exit(2);
  }
  return program;
}

bool Stack_Limits_Available(Stack_Limits limits) {
  rlimit own{};
  if (getrlimit(RLIMIT_STACK, &own) != 0) return false;
  const rlim_t wanted = detail::Limits_Of(limits).rlim_max;
  // The hard limit alone decides: under one of 16 MiB, a hard limit of 8 MiB can be set but an
  // unlimited one cannot.
  return own.rlim_max == RLIM_INFINITY || (wanted != RLIM_INFINITY && wanted <= own.rlim_max);
}

Run_Result Run_Program(const Program_Under_Test& program, const Run_Options& options) {
  using detail::Close;
  detail::Process process(options.timeout);
  Run_Result result;
  std::array<int, 3> child_fds{-1, -1, -1};
  int stdout_file = -1;
  int stderr_file = -1;
  // Serves every way out, the successful one included; descriptors closed earlier are -1 by then
  // and are passed over.
  const auto give_up = [&] {
    for (int& descriptor : child_fds) Close(descriptor);
    Close(stdout_file);
    Close(stderr_file);
    detail::Fill_Result(process, result);
    return result;
  };

  switch (options.input_source) {
    case Input_Source::Pipe:
    case Input_Source::Pipe_Held_Open: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) {
        process.error = detail::Errno_Text("pipe2");
        return give_up();
      }
      // Both ends are stored at once where give_up and the destructor will find them, so a later
      // failure leaves neither open.
      child_fds[0] = ends[0];
      process.input_fd = ends[1];
      detail::Set_Non_Blocking(ends[1]);
      process.pending = options.input;
      process.close_input_when_written = options.input_source == Input_Source::Pipe;
      break;
    }
    case Input_Source::Regular_File:
      child_fds[0] = detail::Make_Temporary_File(process.error);
      if (child_fds[0] < 0) return give_up();
      // The child shares the file offset, which stands behind the last byte written, so it has to
      // go back to 0 before the start.
      if (!detail::Write_All(child_fds[0], options.input) || lseek(child_fds[0], 0, SEEK_SET) != 0) {
        process.error = detail::Errno_Text("writing the input file");
        return give_up();
      }
      break;
    case Input_Source::Closed:
      break;
    case Input_Source::Directory:
      child_fds[0] = detail::Open("/", O_RDONLY | O_DIRECTORY, process.error);
      if (child_fds[0] < 0) return give_up();
      break;
    case Input_Source::Null_Device:
      child_fds[0] = detail::Open("/dev/null", O_RDONLY, process.error);
      if (child_fds[0] < 0) return give_up();
      break;
  }

  // Bound to the process for a pipe, which Pump reads as the child writes, and to the local
  // variable for a file, which Pump does not touch.
  int& stdout_capture = options.stdout_sink == Output_Sink::Regular_File ? stdout_file : process.stdout_fd;
  child_fds[1] = detail::Output_For_Child(options.stdout_sink, stdout_capture, process.error);
  if (!process.error.empty()) return give_up();
  int& stderr_capture = options.stderr_sink == Output_Sink::Regular_File ? stderr_file : process.stderr_fd;
  child_fds[2] = detail::Output_For_Child(options.stderr_sink, stderr_capture, process.error);
  if (!process.error.empty()) return give_up();

  const bool started = process.Start(program, child_fds, options.arguments, options.stack_limits,
                                     options.address_space_limit);
  // Needed before pumping: with a write end still open here, the output pipes would not report
  // their end and the run would last until the deadline.
  for (int& descriptor : child_fds) Close(descriptor);
  if (!started) return give_up();

  process.Pump([] { return false; });
  // The files are complete only after Pump, when the child has ended or been killed.
  if (stdout_file >= 0) process.out = detail::Read_Whole_File(stdout_file);
  if (stderr_file >= 0) process.err = detail::Read_Whole_File(stderr_file);
  return give_up();
}

struct Interactive_Run::Child : detail::Process {
  using detail::Process::Process;
  // Replaced by the terminal's own setting when a pseudo-terminal is made.
  unsigned char end_of_file_character = 4;
};

Interactive_Run::Interactive_Run(const Program_Under_Test& program, Console_Kind kind,
                                 std::chrono::milliseconds timeout)
    : child_(new Child(timeout)), kind_(kind) {
  using detail::Close;
  // Failures are kept in harness_error_ for Finish to return. The other methods can still be
  // called then, as Pump returns at once for a process that was never started.
  std::array<int, 3> child_fds{-1, -1, -1};
  const auto make_pipe = [this](int& read_end, int& write_end) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      harness_error_ = detail::Errno_Text("pipe2");
      return false;
    }
    read_end = ends[0];
    write_end = ends[1];
    return true;
  };

  // Standard error has its own pipe in both kinds, so even a terminal run captures it apart from
  // standard output.
  bool ready = make_pipe(child_->stderr_fd, child_fds[2]);
  if (ready && kind == Console_Kind::Pipes) {
    ready = make_pipe(child_fds[0], child_->input_fd) && make_pipe(child_->stdout_fd, child_fds[1]);
  } else if (ready) {
    // The slave side becomes the child's standard input and output; the harness keeps the master,
    // one descriptor for typing and one for reading.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    std::array<char, 128> slave_name{};
    ready = master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0 &&
            ptsname_r(master, slave_name.data(), slave_name.size()) == 0;
    if (master >= 0) fcntl(master, F_SETFD, FD_CLOEXEC);
    int slave = -1;
    // O_NOCTTY keeps the terminal from becoming the harness's controlling terminal.
    if (ready) slave = open(slave_name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    ready = ready && slave >= 0 && tcgetattr(slave, &settings) == 0;
    if (ready) {
      // No echo of what is typed and no "\n" to "\r\n" on output: the bytes read from the master
      // are exactly those the program wrote. Canonical input stays, so input arrives by lines.
      settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
      settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
      // Applied before the child starts, so that its very first output already passes unaltered.
      ready = tcsetattr(slave, TCSANOW, &settings) == 0;
      child_->end_of_file_character = settings.c_cc[VEOF];
    }
    if (!ready) {
      harness_error_ = detail::Errno_Text("setting up a pseudo-terminal");
      if (master >= 0) close(master);
      if (slave >= 0) close(slave);
    } else {
      child_->stdout_fd = master;
      // With two descriptors for one master, Pump can treat input and output as separate streams
      // and close one while the other stays open.
      child_->input_fd = fcntl(master, F_DUPFD_CLOEXEC, 0);
      child_fds[0] = slave;
      child_fds[1] = fcntl(slave, F_DUPFD_CLOEXEC, 0);
    }
  }
  if (ready) {
    for (const int descriptor : {child_->input_fd, child_->stdout_fd, child_->stderr_fd}) detail::Set_Non_Blocking(descriptor);
    if (!child_->Start(program, child_fds)) harness_error_ = child_->error;
  }
  // As long as the harness held the slave or a write end, reading would not show that the program
  // had gone.
  for (int& descriptor : child_fds) Close(descriptor);
}

// Deleting the child kills the program if it is still running.
Interactive_Run::~Interactive_Run() { delete child_; }

// Returns all the output captured since the start, not just the new part. It may be longer than
// count, or shorter when the stream ended or the deadline passed first.
std::string Interactive_Run::Wait_For_Output(std::size_t count) {
  child_->Pump([this, count] { return child_->out.size() >= count || child_->stdout_fd < 0; });
  return child_->out;
}

bool Interactive_Run::Type(std::string_view bytes) {
  if (child_->input_fd < 0) return false;
  child_->pending.append(bytes);
  // Nothing is pending after dropped input either, so the count of unwritten bytes tells the two
  // apart. True means that the bytes left the harness, not that the program has read them.
  return child_->Pump([this] { return !child_->Input_Pending(); }) && child_->input_unwritten == 0;
}

void Interactive_Run::End_Input() {
  if (kind_ == Console_Kind::Pseudo_Terminal) {
    // At the start of a line, the end-of-file character makes the program's read return 0 bytes.
    Type(std::string(1, static_cast<char>(child_->end_of_file_character)));
    return;
  }
  // Pending bytes go out first; closing at once would lose them.
  child_->Pump([this] { return !child_->Input_Pending(); });
  detail::Close(child_->input_fd);
}

void Interactive_Run::Close_Output_Reader() {
  // Does nothing for a terminal, whose master would stay open through input_fd anyway.
  if (kind_ == Console_Kind::Pipes) detail::Close(child_->stdout_fd);
}

bool Interactive_Run::Has_Ended() {
  // Only looks at the child and moves no bytes; output still in the pipes waits for the next pump.
  child_->Reap();
  return child_->reaped;
}

bool Interactive_Run::Timed_Out() const { return child_->timed_out; }

Run_Result Interactive_Run::Finish() {
  Run_Result result;
  if (!harness_error_.empty()) {
    result.harness_error = harness_error_;
    return result;
  }
  // The input pipe is not closed here: a program still waiting for input runs into the deadline
  // unless End_Input was called before.
  child_->Pump([] { return false; });
  detail::Fill_Result(*child_, result);
  return result;
}

namespace {

// The byte is unsigned so that the shift below gives an index from 0 to 15: 0xe9 becomes \xe9,
// from digits 14 and 9.
void Append_Escaped(std::string& into, unsigned char byte) {
  switch (byte) {
    case '\n': into += "\\n"; return;
    case '\r': into += "\\r"; return;
    case '\t': into += "\\t"; return;
    case '\f': into += "\\f"; return;
    case '\v': into += "\\v"; return;
    case '\\': into += "\\\\"; return;
    case '"': into += "\\\""; return;
    default: break;
  }
  if (byte >= 0x20 && byte < 0x7f) {
    into += static_cast<char>(byte);
  } else {
    static constexpr char digits[] = "0123456789abcdef";
    into += "\\x";
    into += digits[byte >> 4];
    into += digits[byte & 0xf];
  }
}

// Part of a line as a literal: at most `width` bytes from `from`, with the cut ends marked.
std::string Window(std::string_view line, std::size_t from, std::size_t width) {
  std::string text;
  if (from > 0) text += "... (" + std::to_string(from) + " bytes) ";
  text += '"';
  // For a line of 300 bytes with from 20 and width 160, end is 180; the text then names 20 bytes
  // before the literal and 120 more after it.
  const std::size_t end = std::min(line.size(), from + width);
  for (std::size_t i = from; i < end; ++i) Append_Escaped(text, static_cast<unsigned char>(line[i]));
  text += '"';
  if (end < line.size()) text += " ... (" + std::to_string(line.size() - end) + " more bytes)";
  return text;
}

// Each line keeps its "\n", so a missing last one shows up: "a\nb" gives "a\n" and "b", while
// "a\n" gives one line and no empty one after it. The views point into the text, which must
// outlive them.
std::vector<std::string_view> Split_Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, stop - start));
    start = stop;
  }
  return lines;
}

// The text line by line, the line that holds the first difference marked with '>'; long texts are
// shown only around that line, long lines only around the differing column.
void Show_Lines(std::ostringstream& into, std::string_view text, std::size_t marked_line, std::size_t column) {
  if (text.empty()) {
    into << "      (empty)\n";
    return;
  }
  const std::vector<std::string_view> lines = Split_Lines(text);
  constexpr std::size_t context = 4;
  constexpr std::size_t width = 160;
  const std::size_t first = marked_line > context ? marked_line - context : 0;
  const std::size_t last = std::min(lines.size(), marked_line + context + 1);
  if (first > 0) into << "      ... (" << first << " lines)\n";
  for (std::size_t i = first; i < last; ++i) {
    const bool marked = i == marked_line;
    // Puts the difference in the middle of the window: column 200 starts it at byte 120. Other
    // lines are shown from their start.
    const std::size_t from = marked && column > width / 2 ? column - width / 2 : 0;
    into << (marked ? "  > " : "    ") << (i + 1) << ": " << Window(lines[i], from, width) << "\n";
  }
  if (last < lines.size()) into << "      ... (" << lines.size() - last << " more lines)\n";
}

}  // namespace

std::string Escaped(std::string_view bytes, std::size_t limit) { return Window(bytes, 0, limit); }

std::string Byte_Difference(std::string_view expected, std::string_view actual) {
  // Equal texts give an empty string, so a caller can test for equality by the result alone.
  if (expected == actual) return {};
  // If one text is the start of the other, the offset stops at this length and the shorter one is
  // described as "the end".
  const std::size_t common = std::min(expected.size(), actual.size());
  std::size_t offset = 0;
  while (offset < common && expected[offset] == actual[offset]) ++offset;
  std::size_t line = 0;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (expected[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  const std::size_t column = offset - line_start;
  std::ostringstream text;
  text << "  first difference at byte " << offset << " (line " << line + 1 << ", column " << column + 1 << "): ";
  const auto describe = [](std::string_view bytes, std::size_t at) {
    return at < bytes.size() ? Escaped(bytes.substr(at, 1)) : std::string("the end");
  };
  text << "expected " << describe(expected, offset) << ", got " << describe(actual, offset) << "\n";
  text << "  expected (" << expected.size() << " bytes):\n";
  Show_Lines(text, expected, line, column);
  text << "  actual (" << actual.size() << " bytes):\n";
  Show_Lines(text, actual, line, column);
  return text.str();
}

}  // namespace test_support
