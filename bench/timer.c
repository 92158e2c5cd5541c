// Times two programs against each other, each reading standard input from its own file:
//
//   timer ROUNDS RUNS WARMUP INPUT_A STATUS_A PROGRAM_A INPUT_B STATUS_B PROGRAM_B
//
// An input written "|FILE" reaches the program through a pipe, which the timer fills from FILE
// while the program runs; the run's time includes that filling, the same for both programs.
// Every run is timed from just before the program is spawned to the return of a blocking wait4
// for it, with the monotonic clock; its peak resident set comes from the same wait4. The kernel
// counts in that peak the memory of the spawner up to the moment the program starts: bench/run
// links the timer statically, so that it holds next to nothing. The two
// programs take turns run by run (A B, then B A, ...), so that a change in the machine's load
// falls on both. Each round's figure is the ratio of the two programs' medians in that round; the
// result is the median of the rounds' ratios. Standard output and error go to /dev/null; a run
// whose exit status is not the expected one stops the timer with status 2.
//
// Prints, one line each: "round K MEDIAN_A_NS MEDIAN_B_NS RATIO" for every round, then
// "a MEDIAN_NS MAXRSS_KIB P90_NS P99_NS", "b MEDIAN_NS MAXRSS_KIB P90_NS P99_NS" (the median peak
// resident set, and the median, 90th and 99th percentile of the time, over every timed run) and
// "ratio RATIO".
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

struct program {
  const char* input;
  int status;
  char* path;
};

struct run {
  double nanoseconds;
  long maxrss_kib;
};

static double now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e9 + (double)t.tv_nsec;
}

static void fail(const char* what, const char* detail) {
  fprintf(stderr, "timer: %s: %s\n", what, detail);
  exit(2);
}

// Moves the file's bytes into the pipe with splice, through no buffer of the timer's, then closes
// the pipe. A reader that ends early leaves the rest unmoved (the timer ignores SIGPIPE).
static void fill_pipe(const char* path, int pipe_end) {
  const int file = open(path, O_RDONLY);
  if (file < 0) fail(path, strerror(errno));
  while (splice(file, NULL, pipe_end, NULL, 1 << 20, SPLICE_F_MOVE) > 0) continue;
  close(file);
  close(pipe_end);
}

static struct run run_once(const struct program* program) {
  const int piped = program->input[0] == '|';
  int ends[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (piped) {
    if (pipe(ends) != 0) fail("pipe", strerror(errno));
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, program->input, O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The program starts with SIGPIPE at its default, whatever the timer does with it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t default_signals;
  sigemptyset(&default_signals);
  sigaddset(&default_signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &default_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {program->path, NULL};
  const double start = now_ns();
  pid_t pid;
  const int error = posix_spawn(&pid, program->path, &actions, &attributes, argv, environ);
  if (error != 0) fail(program->path, strerror(error));
  if (piped) {
    close(ends[0]);
    fill_pipe(program->input + 1, ends[1]);
  }
  int status;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) fail(program->path, "wait4 failed");
  const double end = now_ns();
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != program->status) {
    char detail[64];
    snprintf(detail, sizeof detail, "ended with wait status %#x, not exit status %d", (unsigned)status,
             program->status);
    fail(program->path, detail);
  }
  return (struct run){end - start, usage.ru_maxrss};
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static double median(double* values, size_t count) {
  qsort(values, count, sizeof *values, by_value);
  return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

// The nearest-rank percentile: the smallest value that at least that share of the runs does not
// exceed. values must be sorted.
static double percentile(const double* values, size_t count, int percent) {
  size_t rank = (count * (size_t)percent + 99) / 100;
  if (rank == 0) rank = 1;
  return values[rank - 1];
}

static int positive(const char* text) {
  const int value = atoi(text);
  if (value <= 0) fail("not a positive count", text);
  return value;
}

int main(int argc, char** argv) {
  if (argc != 10) {
    fputs("usage: timer ROUNDS RUNS WARMUP INPUT_A STATUS_A PROGRAM_A INPUT_B STATUS_B PROGRAM_B\n", stderr);
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  const int rounds = positive(argv[1]), runs = positive(argv[2]), warmup = atoi(argv[3]);
  const struct program programs[2] = {{argv[4], atoi(argv[5]), argv[6]}, {argv[7], atoi(argv[8]), argv[9]}};
  for (int i = 0; i < warmup; ++i) {
    run_once(&programs[0]);
    run_once(&programs[1]);
  }
  const size_t total = (size_t)rounds * (size_t)runs;
  double* all[2] = {malloc(total * sizeof(double)), malloc(total * sizeof(double))};
  double* rss[2] = {malloc(total * sizeof(double)), malloc(total * sizeof(double))};
  double* round_times[2] = {malloc((size_t)runs * sizeof(double)), malloc((size_t)runs * sizeof(double))};
  double* ratios = malloc((size_t)rounds * sizeof(double));
  if (!all[0] || !all[1] || !rss[0] || !rss[1] || !round_times[0] || !round_times[1] || !ratios) {
    fail("out of memory", "");
  }
  size_t timed = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < runs; ++i, ++timed) {
      for (int turn = 0; turn < 2; ++turn) {
        const int which = (i % 2 == 0) ? turn : 1 - turn;
        const struct run run = run_once(&programs[which]);
        round_times[which][i] = run.nanoseconds;
        all[which][timed] = run.nanoseconds;
        rss[which][timed] = (double)run.maxrss_kib;
      }
    }
    const double a = median(round_times[0], (size_t)runs), b = median(round_times[1], (size_t)runs);
    ratios[round] = a / b;
    printf("round %d %.0f %.0f %.4f\n", round + 1, a, b, ratios[round]);
    fflush(stdout);
  }
  for (int which = 0; which < 2; ++which) {
    const double middle = median(all[which], total);  // sorts the times for the percentiles
    printf("%c %.0f %.0f %.0f %.0f\n", which == 0 ? 'a' : 'b', middle, median(rss[which], total),
           percentile(all[which], total, 90), percentile(all[which], total, 99));
  }
  printf("ratio %.4f\n", median(ratios, (size_t)rounds));
  return 0;
}
