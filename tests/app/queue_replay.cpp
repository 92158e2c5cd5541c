// Replays inputs through quimbel and checks the promises of every run (app/run_promises.h); it
// checks what a fuzzer's queue made the release program do.
//
//   queue_replay PROGRAM PATH...   each PATH an input file or a directory of input files
//
// Each input is given twice as a regular file, as AFL++ gives it, and twice through a pipe, where
// the console takes form feeds and line ends otherwise; in each pair one run keeps the streams
// apart and one writes both on one descriptor. Names every input whose runs broke a promise, then
// exits with 1; exits with 0 when every run kept them all, and with 2 on a usage or read error.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/run_promises.h"
#include "support/harness/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::Input_Source;
using test_support::Output_Sink;
using test_support::Program_Under_Test;
using test_support::Run_Options;
using test_support::Run_Result;
using test_support::Run_Transcript;

constexpr int Usage_Status = 2;
constexpr std::chrono::milliseconds Deadline{10000};  // ten times AFL++'s -t 1000

struct Input {
  fs::path path;
  std::string bytes;
};

bool Read_File(const fs::path& path, std::string& bytes) {
  std::FILE* const file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char block[4096];
  for (std::size_t count; (count = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, count);
  const bool read = std::ferror(file) == 0;
  std::fclose(file);
  return read;
}

// The files of each path, a directory's in name order; AFL++'s own files (.state, README.txt) are
// not inputs.
bool Collect_Inputs(const std::vector<fs::path>& paths, std::vector<Input>& inputs) {
  for (const fs::path& path : paths) {
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(path, error)) {
      for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.starts_with('.') && name != "README.txt") files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(path);
    }
    if (error) {
      std::fprintf(stderr, "queue_replay: %s: %s\n", path.c_str(), error.message().c_str());
      return false;
    }
    for (const fs::path& file : files) {
      Input input{file, {}};
      if (!Read_File(file, input.bytes)) {
        std::fprintf(stderr, "queue_replay: cannot read %s\n", file.c_str());
        return false;
      }
      inputs.push_back(std::move(input));
    }
  }
  return true;
}

Run_Result Run_Once(const Program_Under_Test& program, const std::string& bytes, Input_Source source,
                    Output_Sink stderr_sink) {
  Run_Options options;
  options.input = bytes;
  options.input_source = source;
  options.stderr_sink = stderr_sink;
  options.timeout = Deadline;
  return test_support::Run_Program(program, options);
}

// The first promise that the input broke given this way, with how the run ended; empty if none.
std::string Broken_Promise(const Program_Under_Test& program, const std::string& bytes, Input_Source source) {
  const Run_Result apart = Run_Once(program, bytes, source, Output_Sink::Pipe);
  const Run_Result together = Run_Once(program, bytes, source, Output_Sink::Stdout);
  for (const Run_Result* run : {&apart, &together}) {
    if (!run->harness_error.empty()) return "the run could not be made: " + run->harness_error;
    if (!run->exited || run->timed_out) return "it did not end by exit: " + run->Ending();
  }
  Run_Transcript transcript;
  transcript.exit_status = apart.exit_status == together.exit_status ? apart.exit_status : -1;
  transcript.stdout_bytes = apart.stdout_bytes;
  transcript.stderr_bytes = apart.stderr_bytes;
  transcript.both_bytes = together.stdout_bytes;
  const std::string broken = test_support::Broken_Promise(transcript);
  return broken.empty() ? broken : broken + " (" + apart.Ending() + ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: queue_replay PROGRAM PATH...\n", stderr);
    return Usage_Status;
  }
  const Program_Under_Test program{argv[1], "", test_support::Program_Platform::Linux};
  std::vector<Input> inputs;
  if (!Collect_Inputs(std::vector<fs::path>(argv + 2, argv + argc), inputs)) return Usage_Status;
  int broken_inputs = 0;
  for (const Input& input : inputs) {
    for (const auto& [source, how] : {std::pair{Input_Source::Regular_File, "as a regular file"},
                                      std::pair{Input_Source::Pipe, "through a pipe"}}) {
      const std::string broken = Broken_Promise(program, input.bytes, source);
      if (broken.empty()) continue;
      std::printf("queue_replay: %s, given %s: %s\n  input: %s\n", input.path.c_str(), how, broken.c_str(),
                  test_support::Escaped(input.bytes, 120).c_str());
      ++broken_inputs;
      break;
    }
  }
  std::printf("queue_replay: %zu inputs, %d of them breaking a promise\n", inputs.size(), broken_inputs);
  return broken_inputs == 0 ? 0 : 1;
}
