// The peak resident set of a program reading standard input from a file:
//
//   peak_rss RUNS INPUT STATUS PROGRAM
//
// Prints the median, over RUNS runs, of each run's peak resident set in KiB, from wait4. The
// kernel counts in a process's peak the memory of whatever spawned it, up to the moment that it
// starts the program: spawned from the timer, which has the C library mapped and its tables of
// times, a small program's figure is the timer's. So this spawner is linked statically and holds
// next to nothing. Standard output and error go to /dev/null; a run whose exit status is not
// STATUS stops it with status 2.
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

enum { Most_Runs = 101 };

static void fail(const char* what, const char* detail) {
  fprintf(stderr, "peak_rss: %s: %s\n", what, detail);
  exit(2);
}

static long peak_of_one_run(const char* input, int expected_status, char* program) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {program, NULL};
  pid_t pid;
  const int error = posix_spawn(&pid, program, &actions, NULL, argv, environ);
  if (error != 0) fail(program, strerror(error));
  int status;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) fail(program, "wait4 failed");
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != expected_status) fail(program, "unexpected exit status");
  return usage.ru_maxrss;
}

static int by_value(const void* a, const void* b) {
  const long x = *(const long*)a, y = *(const long*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fputs("usage: peak_rss RUNS INPUT STATUS PROGRAM\n", stderr);
    return 2;
  }
  const int runs = atoi(argv[1]);
  if (runs < 1 || runs > Most_Runs) fail("RUNS", "from 1 to 101");
  long peaks[Most_Runs];
  for (int i = 0; i < runs; ++i) peaks[i] = peak_of_one_run(argv[2], atoi(argv[3]), argv[4]);
  qsort(peaks, (size_t)runs, sizeof peaks[0], by_value);
  printf("%ld\n", peaks[runs / 2]);
  return 0;
}
