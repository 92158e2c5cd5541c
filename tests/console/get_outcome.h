// What an integer Get delivered, as one comparable value: the Integer read, or the full name and
// message of what it raised.
//
//   EXPECT_EQ(Read(input.file(), 0), Bad_Literal) << input_text;
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "console/integer_io.h"
#include "errors/identity/standard_identities.h"
#include "support/harness/raised.h"

namespace console {

struct Outcome {
  Integer value = 0;
  std::string name;  // empty when a value was delivered
  std::string message;

  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    if (o.name.empty()) return out << o.value;
    return out << o.name << " \"" << o.message << '"';
  }
};

inline Outcome Value(Integer value) { return {value, "", ""}; }

inline Outcome Raises(const errors::Error_Identity& identity, std::string_view message) {
  return {0, std::string(identity.Name()), std::string(message)};
}

inline const Outcome Bad_Literal = Raises(errors::DATA_ERROR, "a-tiinio:91 instantiated at a-inteio:20");
inline const Outcome Left_Over = Raises(errors::DATA_ERROR, "a-tigeau:61");
inline const Outcome Left_Over_In_Field = Raises(errors::DATA_ERROR, "a-tigeau:66");
inline const Outcome Too_Long = Raises(errors::DATA_ERROR, "a-tigeau:438");
inline const Outcome End_Of_Input = Raises(errors::END_ERROR, "a-textio:396");

inline Outcome Read(Text_File* file, Field width) {
  Integer value = 0;
  const test_support::Raised raised = test_support::Run_Capturing([&] { value = Get(file, width); });
  if (raised.raised) return {0, raised.name, raised.message};
  return Value(value);
}

}  // namespace console
