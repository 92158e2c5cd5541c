/*
 * Rejects a field whose text goes on after the literal.
 */
#include "console/end_of_field.h"

#include "console/literal_load.h"
#include "errors/raise.h"
#include "errors/standard_identities.h"

namespace console {

void Check_End_Of_Field(std::string_view loaded, std::size_t next, Field width) {
  if (next >= loaded.size()) return;
  if (width == 0) errors::Raise_Exception(errors::DATA_ERROR, "a-tigeau:61");
  // For "12 x" with next at 2, the blank passes and the x raises.
  for (const char c : loaded.substr(next)) {
    if (!Is_Blank(c)) errors::Raise_Exception(errors::DATA_ERROR, "a-tigeau:66");
  }
}

}  // namespace console
