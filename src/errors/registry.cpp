#include "errors/registry.h"

#include <array>
#include <cstddef>

namespace errors {
namespace {

// Room for every identity the program declares, with space to spare; entries are never removed.
constexpr std::size_t Registry_Capacity = 64;

struct Registry {
  std::array<const Error_Identity*, Registry_Capacity> entries{};
  std::size_t count = 0;
};

constinit Registry registry;

}  // namespace

void Register_Exception(const Error_Identity* identity) {
  if (identity == nullptr || registry.count == Registry_Capacity) return;
  registry.entries[registry.count++] = identity;
}

const Error_Identity* Lookup_Exception(std::string_view full_name) {
  for (std::size_t i = 0; i < registry.count; ++i) {
    if (registry.entries[i]->Name() == full_name) return registry.entries[i];
  }
  return nullptr;
}

}  // namespace errors
