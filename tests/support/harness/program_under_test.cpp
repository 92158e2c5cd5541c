/*
 * Settles which program the tests run from three environment variables, and adapts expected text
 * to that program's line endings. An empty variable counts as unset, so the built path, a direct
 * start and Linux are the fallbacks.
 */
#include "support/harness/program_under_test.h"

#include <cstdio>
#include <cstdlib>

namespace test_support {

std::string Program_Under_Test::Platform_Text(std::string_view text) const {
  if (platform == Program_Platform::Linux) return std::string(text);
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    // For Windows "a\nb\n" grows from 4 bytes to 6. A text that already holds "\r\n" would get a
    // second '\r', so callers pass LF endings only.
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

std::string Program_Under_Test::Description() const {
  std::string text = path + (Is_Windows() ? " (Windows" : " (Linux");
  if (!launcher.empty()) text += ", through " + launcher;
  return text + ")";
}

Program_Under_Test Program_From_Environment(const std::string& built) {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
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
    std::exit(2);
  }
  return program;
}

}  // namespace test_support
