// A test program that ends, however it ends, takes the processes it started with it: killed at
// ctest's own timeout, it must not leave a hung child running, reparented, for as long as the
// child hangs. Each case starts a child that hangs through the helper under test, in a stand-in for
// the test program that is then killed, and watches the child end.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "support/harness/forked_child.h"
#include "support/harness/run_program.h"

namespace {

using namespace std::chrono_literals;

// A file of the test's own, removed when the test ends.
struct Temporary_File {
  std::string path;
  Temporary_File() {
    char name[] = "/tmp/quimbel-children-end-XXXXXX";
    const int descriptor = mkstemp(name);
    if (descriptor >= 0) close(descriptor);
    path = name;
  }
  ~Temporary_File() { std::remove(path.c_str()); }
  Temporary_File(const Temporary_File&) = delete;
  Temporary_File& operator=(const Temporary_File&) = delete;
};

// The process id that a hung child wrote to the file; 0 until it has.
pid_t Written_Process(const std::string& path) {
  std::ifstream file(path);
  long id = 0;
  return file >> id ? static_cast<pid_t>(id) : 0;
}

// Waits for a condition a little at a time, at most `most`.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds most) {
  const auto deadline = std::chrono::steady_clock::now() + most;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Gone, or ended and not yet reaped by whichever process adopted it.
bool Has_Ended(pid_t id) {
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  std::string pid_field;
  std::string name;
  char state = '?';
  if (!(stat >> pid_field >> name >> state)) return true;
  return state == 'Z' || state == 'X';
}

// A shell command that writes its process id to the file, then hangs as that same process.
std::string Hang_Writing_Id_To(const std::string& path) { return "echo $$ >" + path + "; exec sleep 60"; }

// Runs `start_hung_child` in a stand-in for the test program, kills the stand-in once the child
// is running, and tells whether the child ended with it. A child that did not is killed here.
bool Child_Ends_With_Its_Starter(const std::function<void(const std::string&)>& start_hung_child) {
  const Temporary_File id_file;
  const pid_t starter = fork();
  if (starter == 0) {
    start_hung_child(id_file.path);
    _exit(0);
  }
  EXPECT_GT(starter, 0);
  pid_t child = 0;
  const bool started = Eventually([&] { return (child = Written_Process(id_file.path)) > 0; }, 10s);
  kill(starter, SIGKILL);
  waitpid(starter, nullptr, 0);
  EXPECT_TRUE(started) << "the hung child never started";
  if (!started) return false;
  const bool ended = Eventually([&] { return Has_Ended(child); }, 5s);
  if (!ended) kill(child, SIGKILL);
  return ended;
}

TEST(Children, EndWithTheTestProgramThatRunsThem) {
  const auto run_program = [](const std::string& path) {
    test_support::Run_Options options;
    options.arguments = {"-c", Hang_Writing_Id_To(path)};
    options.timeout = 60s;
    test_support::Run_Program({"/bin/sh", "", test_support::Program_Platform::Linux}, options);
  };
  EXPECT_TRUE(Child_Ends_With_Its_Starter(run_program)) << "a program started by Run_Program";
}

TEST(Children, EndWithTheTestProgramThatForkedThem) {
  const auto run_in_child = [](const std::string& path) {
    test_support::Run_In_Child({}, [&path](std::FILE*) {
      execl("/bin/sh", "sh", "-c", Hang_Writing_Id_To(path).c_str(), static_cast<char*>(nullptr));
    });
  };
  EXPECT_TRUE(Child_Ends_With_Its_Starter(run_in_child)) << "code run by Run_In_Child";
}

// The check of the many-inputs harness, whose replay hangs here: killed, it takes the replay along.
// Its work folder, which a killed script cannot remove, is made in one of the test's own.
TEST(Children, EndWithTheCheckOfManyInputsInOneProcess) {
  const Temporary_File replay;
  char folder[] = "/tmp/quimbel-children-end-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const auto check = [&replay, &folder](const std::string& path) {
    setenv("TMPDIR", folder, 1);
    {
      std::ofstream script(replay.path);
      script << "#!/bin/sh\n" << Hang_Writing_Id_To(path) << "\n";
    }
    if (chmod(replay.path.c_str(), 0700) != 0) return;
    execl(CHECK_PER_INPUT, CHECK_PER_INPUT, "/bin/true", replay.path.c_str(), CHECK_PER_INPUT_CORPUS,
          static_cast<char*>(nullptr));
  };
  EXPECT_TRUE(Child_Ends_With_Its_Starter(check)) << "the replay started by fuzz/check-per-input";
  std::filesystem::remove_all(folder);
}

}  // namespace
