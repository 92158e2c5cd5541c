/*
 * Turns a set of run options into the descriptors, limits, signal mask, environment and filter of
 * one child, runs it to its end or deadline and hands back what it produced. Run_Program first
 * makes the child's three descriptors, keeping the harness's ends in a detail::Process or in two
 * local file descriptors, then gathers the conditions, starts the child, pumps its pipes and last
 * reads the output files. The child's descriptors are closed here before pumping, because a write
 * end still open in this process would keep the output pipes from reaching their end.
 */
#include "support/harness/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "support/harness/child_process.h"
#include "support/harness/descriptors.h"

extern char** environ;

namespace test_support {

namespace {

constexpr rlim_t Shell_Stack_Limit = 8 * 1024 * 1024;

// Inherited leaves the switch for the query below, so the child is given this process's limits as
// plain numbers. The other cases return the soft limit first and the hard limit second.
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

// The descriptor the child gets for its standard input; -1 for Closed, and for a failure with
// `process.error` set. The bytes of a pipe are left for the process to write.
int Input_For_Child(const Run_Options& options, detail::Process& process) {
  switch (options.input_source) {
    case Input_Source::Pipe:
    case Input_Source::Pipe_Held_Open: {
      int read_end = -1;
      if (!detail::Make_Pipe(read_end, process.input_fd, process.error)) return -1;
      // Only the harness's end becomes non-blocking: the two ends of a pipe have separate status
      // flags, so the child's reads still block as usual.
      detail::Set_Non_Blocking(process.input_fd);
      process.pending = options.input;
      process.close_input_when_written = options.input_source == Input_Source::Pipe;
      return read_end;
    }
    case Input_Source::Regular_File: {
      int file = detail::Make_Temporary_File(process.error);
      if (file < 0) return -1;
      // The child inherits the file's offset with the descriptor. After 5 bytes are written it
      // stands at 5, and without the seek the child would find the end of the file at once.
      if (!detail::Write_All(file, options.input) || lseek(file, 0, SEEK_SET) != 0) {
        process.error = detail::Errno_Text("writing the input file");
        detail::Close(file);
      }
      return file;
    }
    case Input_Source::Closed:
      // No error text is set here: the caller tells a wanted closed descriptor from a failure by
      // process.error alone.
      return -1;
    case Input_Source::Directory:
      return detail::Open("/", O_RDONLY | O_DIRECTORY, process.error);
    case Input_Source::Null_Device:
      return detail::Open("/dev/null", O_RDONLY, process.error);
  }
  return -1;
}

// The descriptor the child gets for an output sink; for Pipe the harness's read end goes to
// `harness_end`, for Regular_File the file itself.
int Output_For_Child(Output_Sink sink, int& harness_end, std::string& error) {
  switch (sink) {
    case Output_Sink::Pipe:
    case Output_Sink::Broken_Pipe: {
      int read_end = -1;
      int write_end = -1;
      if (!detail::Make_Pipe(read_end, write_end, error)) return -1;
      if (sink == Output_Sink::Broken_Pipe) {
        detail::Close(read_end);  // the reader is gone before the child writes anything
      } else {
        harness_end = read_end;
        detail::Set_Non_Blocking(read_end);
      }
      return write_end;
    }
    case Output_Sink::Regular_File: {
      const int file = detail::Make_Temporary_File(error);
      // The duplicate refers to the same open file, so the file can still be read after the
      // child's descriptor has been closed here.
      if (file >= 0) harness_end = fcntl(file, F_DUPFD_CLOEXEC, 0);
      return file;
    }
    case Output_Sink::Full_Device:
      return detail::Open("/dev/full", O_WRONLY, error);
    case Output_Sink::Closed:
    // Run_Program makes the copy for Stdout itself, since it holds the descriptor to be copied.
    case Output_Sink::Stdout:
      return -1;
  }
  return -1;
}

// This process's environment with the additions, each replacing a variable of the same name.
std::vector<std::string> Environment_With(const std::vector<std::string>& additions) {
  std::vector<std::string> variables;
  // The name keeps its '=': "LANG=C" has it at 4, so 5 characters are taken. An entry without one
  // gives npos + 1, which is 0, and so an empty name.
  const auto name_of = [](std::string_view variable) { return variable.substr(0, variable.find('=') + 1); };
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view own = *variable;
    const bool replaced = std::any_of(additions.begin(), additions.end(),
                                      [&](const std::string& added) { return name_of(added) == name_of(own); });
    if (!replaced) variables.emplace_back(own);
  }
  variables.insert(variables.end(), additions.begin(), additions.end());
  return variables;
}

}  // namespace

std::vector<int> Every_Signal() {
  std::vector<int> signals;
  // Signal numbers start at 1, and NSIG is one past the highest.
  for (int signal = 1; signal < NSIG; ++signal) signals.push_back(signal);
  return signals;
}

bool Stack_Limits_Available(Stack_Limits limits) {
  rlimit own{};
  if (getrlimit(RLIMIT_STACK, &own) != 0) return false;
  const rlim_t wanted = Limits_Of(limits).rlim_max;
  // Only the hard limit decides. Under a hard limit of 16 MiB, Low_Hard_Limit is available (8 is
  // at most 16) and No_Soft_Limit is not.
  return own.rlim_max == RLIM_INFINITY || (wanted != RLIM_INFINITY && wanted <= own.rlim_max);
}

Run_Result Run_Program(const Program_Under_Test& program, const Run_Options& options) {
  using detail::Close;
  detail::Process process(options.timeout);
  Run_Result result;
  std::array<int, 3> child_fds{-1, -1, -1};
  int stdout_file = -1;
  int stderr_file = -1;
  // Also the way out of a successful run, not only of a failed one.
  const auto give_up = [&] {
    for (int& descriptor : child_fds) Close(descriptor);
    Close(stdout_file);
    Close(stderr_file);
    process.Fill_Result(result);
    return result;
  };

  child_fds[0] = Input_For_Child(options, process);
  if (!process.error.empty()) return give_up();
  // A pipe's read end belongs to the process object, which reads it while the child runs; a file
  // is kept apart and read when the child is done.
  int& stdout_capture = options.stdout_sink == Output_Sink::Regular_File ? stdout_file : process.stdout_fd;
  child_fds[1] = Output_For_Child(options.stdout_sink, stdout_capture, process.error);
  if (!process.error.empty()) return give_up();
  int& stderr_capture = options.stderr_sink == Output_Sink::Regular_File ? stderr_file : process.stderr_fd;
  if (options.stderr_sink == Output_Sink::Stdout) {
    // A duplicate shares one pipe or one file offset with standard output, so writes to both
    // streams follow each other. When standard output is closed, standard error is closed too.
    child_fds[2] = child_fds[1] < 0 ? -1 : fcntl(child_fds[1], F_DUPFD_CLOEXEC, 0);
  } else {
    child_fds[2] = Output_For_Child(options.stderr_sink, stderr_capture, process.error);
  }
  if (!process.error.empty()) return give_up();

  detail::Child_Conditions conditions;
  conditions.limits.push_back({RLIMIT_STACK, Limits_Of(options.stack_limits), "stack"});
  if (const rlim_t bytes = options.address_space_limit; bytes != 0)
    conditions.limits.push_back({RLIMIT_AS, {bytes, bytes}, "address-space"});
  // Here 0 is a real limit that forbids any growth of a file, hence the test on the sign; for the
  // address space above, 0 means that no limit is added.
  if (options.file_size_limit >= 0) {
    const auto limit = static_cast<rlim_t>(options.file_size_limit);
    conditions.limits.push_back({RLIMIT_FSIZE, {limit, limit}, "file-size"});
  }
  conditions.blocked_signals = options.blocked_signals;
  conditions.system_call_filter = Filter_Failing(options.failing_system_calls);
  // The strings that the child's environment points into live until the child has started.
  std::vector<std::string> environment;
  if (!options.environment.empty()) {
    environment = Environment_With(options.environment);
    // The pointers are taken once the vector is complete, as adding a string later could move the
    // others.
    for (std::string& variable : environment) conditions.environment.push_back(variable.data());
    conditions.environment.push_back(nullptr);
  }
  const bool started = process.Start(program, child_fds, options.arguments, conditions);
  for (int& descriptor : child_fds) Close(descriptor);
  if (!started) return give_up();

  // The condition never holds, so pumping goes on until the run itself is over.
  process.Pump([] { return false; });
  if (stdout_file >= 0) process.out = detail::Read_Whole_File(stdout_file);
  if (stderr_file >= 0) process.err = detail::Read_Whole_File(stderr_file);
  return give_up();
}

}  // namespace test_support
