// The fault probe's command line, shared by its programs: one argument names the request, which
// runs as the dialogue would, after the program's whole start-up.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "app/process_entry.h"

namespace fault_probe {

// The status of a call without a known request, apart from every outcome of a request.
inline constexpr int Usage_Status = 2;

struct Request {
  std::string_view name;
  void (*run)();
};

inline const Request* Find_Request(std::span<const Request> requests, std::string_view name) {
  for (const Request& request : requests)
    if (request.name == name) return &request;
  return nullptr;
}

// Runs the request that the one argument names; never returns.
[[noreturn]] inline void Run_Requested(int argc, char** argv, std::span<const Request> requests) {
  const Request* const request = argc == 2 ? Find_Request(requests, argv[1]) : nullptr;
  if (request == nullptr) {
    std::fputs("usage: fault_probe <request>\n", stderr);
    std::exit(Usage_Status);
  }
  app::Run_Process(request->run);
}

}  // namespace fault_probe
