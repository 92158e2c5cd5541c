#include "errors/identity/registry.h"

namespace errors {
namespace {

// The end of the list: its own record, so that a null link means "not entered".
constinit const Error_Identity List_End{false, 1, "", nullptr};

// The identities in the order of their entry, linked through their Registry_Link.
struct Registry {
  const Error_Identity* oldest = &List_End;
  const Error_Identity* newest = nullptr;  // meaningful only when the list is not empty
};

constinit Registry registry;

}  // namespace

void Register_Exception(const Error_Identity* identity) {
  // An identity already entered keeps its place: linking it again would close the list into a loop.
  if (identity == nullptr || identity->Registry_Link != nullptr) return;
  identity->Registry_Link = &List_End;
  if (registry.oldest == &List_End) {
    registry.oldest = identity;
  } else {
    registry.newest->Registry_Link = identity;
  }
  registry.newest = identity;
}

const Error_Identity* Lookup_Exception(std::string_view full_name) {
  for (const Error_Identity* entry = registry.oldest; entry != &List_End; entry = entry->Registry_Link) {
    if (entry->Name() == full_name) return entry;
  }
  return nullptr;
}

std::size_t Registered_Count() {
  std::size_t count = 0;
  for (const Error_Identity* entry = registry.oldest; entry != &List_End; entry = entry->Registry_Link) ++count;
  return count;
}

}  // namespace errors
