// The program that the end-to-end tests run, how it is started, and how its lines end.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

// The platform that the program was built for: it decides how a line ends in its output.
enum class Program_Platform {
  Linux,    // a line ends in LF
  Windows,  // its runtime's text mode writes each LF as CR LF (and reads CR LF as LF)
};

// The program that the tests run, and how it is started.
struct Program_Under_Test {
  std::string path;
  std::string launcher;  // run as `launcher path` (a name is looked up in PATH); empty: run directly
  Program_Platform platform = Program_Platform::Linux;

  // The bytes that the program writes for a text whose lines end in LF.
  std::string Platform_Text(std::string_view text) const;
  bool Is_Windows() const { return platform == Program_Platform::Windows; }
  // "quimbel.exe (Windows, through wine)": for the account of a test run.
  std::string Description() const;
};

// The program named by the environment, by default the one given:
//   QUIMBEL_E2E_PROGRAM   the program's path (default: `built`)
//   QUIMBEL_E2E_LAUNCHER  the program that starts it, such as wine (default: none)
//   QUIMBEL_E2E_PLATFORM  "windows" or "linux" (default: linux)
// An unknown platform name is reported on standard error and ends the test program.
Program_Under_Test Program_From_Environment(const std::string& built);

}  // namespace test_support
