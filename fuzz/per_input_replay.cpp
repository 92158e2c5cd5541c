// Runs inputs one after another in one process, as the AFL++ program does (per_input.h), and keeps
// what each made the dialogue do, so that fuzz/check-per-input can hold it against what the
// program does with that input alone.
//
//   per_input_replay STDIN_FILE OUT_DIR INPUT...
//
// STDIN_FILE becomes standard input, rewritten for each input as AFL++ rewrites its input file.
// For the K-th input (from 1), OUT_DIR/K.stdout and OUT_DIR/K.stderr receive what it wrote, and
// OUT_DIR/K.status the status its process would have ended with. Exits with 2 on a usage error
// or an input it cannot read or give.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "per_input.h"

namespace {

constexpr int Usage_Status = 2;

constinit int input_count = 0;
constinit char** input_paths = nullptr;
constinit const char* out_dir = nullptr;
constinit int current = 0;  // the number of the input being run, from 1

// Standard error as it was given: the inputs' own goes to their files.
constinit int diagnostics = 2;

[[noreturn]] void Give_Up(const char* what, const char* path) {
  dprintf(diagnostics, "per_input_replay: %s %s\n", what, path);
  std::_Exit(Usage_Status);
}

std::string Read_All(const char* path) {
  std::string bytes;
  const int descriptor = open(path, O_RDONLY);
  if (descriptor < 0) Give_Up("cannot read", path);
  char block[4096];
  for (ssize_t count; (count = read(descriptor, block, sizeof block)) != 0;) {
    if (count < 0) Give_Up("cannot read", path);
    bytes.append(block, static_cast<std::size_t>(count));
  }
  close(descriptor);
  return bytes;
}

// As AFL++ does: the new input from offset 0, the file cut to its length, the offset back at 0.
void Give_As_Standard_Input(const std::string& bytes, const char* path) {
  const bool given = lseek(0, 0, SEEK_SET) == 0 &&
                     write(0, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                     ftruncate(0, static_cast<off_t>(bytes.size())) == 0 && lseek(0, 0, SEEK_SET) == 0;
  if (!given) Give_Up("cannot give", path);
}

std::string Out_Path(const char* part) {
  return std::string(out_dir) + "/" + std::to_string(current) + "." + part;
}

// The descriptor now writes to OUT_DIR/K.part, emptied.
void Send_To(int descriptor, const char* part) {
  const std::string path = Out_Path(part);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0 || dup2(file, descriptor) < 0) Give_Up("cannot write", path.c_str());
  close(file);
}

bool Next_Input() {
  if (current == input_count) return false;
  const char* const path = input_paths[current];
  ++current;
  Give_As_Standard_Input(Read_All(path), path);
  Send_To(1, "stdout");
  Send_To(2, "stderr");
  return true;
}

void Dialogue_Begins() {}

void Input_Ended(int status) {
  const std::string path = Out_Path("status");
  std::FILE* const file = std::fopen(path.c_str(), "w");
  if (file == nullptr || std::fprintf(file, "%d\n", status) < 0 || std::fclose(file) != 0) {
    Give_Up("cannot write", path.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: per_input_replay STDIN_FILE OUT_DIR INPUT...\n", stderr);
    return Usage_Status;
  }
  diagnostics = dup(2);
  const int input = open(argv[1], O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (input < 0 || dup2(input, 0) < 0) Give_Up("cannot open", argv[1]);
  if (input != 0) close(input);
  out_dir = argv[2];
  input_paths = argv + 3;
  input_count = argc - 3;
  fuzz::Run_Per_Input({Next_Input, Dialogue_Begins, Input_Ended});
}
