// Runs code in a catch-all region and tells what it raised, for tests of code that raises.
//
//   const Raised r = Run_Capturing([&] { Skip_Line(file); });
//   EXPECT_EQ(r.name, "STD.IO_EXCEPTIONS.END_ERROR");
//   EXPECT_EQ(r.message, "a-textio:1472");
#pragma once

#include <string>
#include <string_view>

#include "errors/occurrence/occurrence.h"
#include "errors/region/handled_region.h"

namespace test_support {

struct Raised {
  bool raised = false;
  const errors::Error_Identity* identity = nullptr;
  std::string name;     // full name, empty when nothing was raised
  std::string message;  // the occurrence's message
};

// The code must hold nothing with a destructor across a raise (see handled_region.h); the
// strings here are built only after the region has been left.
template <typename Code>
Raised Run_Capturing(Code code) {
  static bool raised_flag;
  raised_flag = false;
  errors::Handled_Region<errors::Others>([&code] { code(); }, [] { raised_flag = true; });
  Raised result;
  if (raised_flag) {
    const errors::Occurrence& occurrence = errors::Current_Occurrence();
    result.raised = true;
    result.identity = occurrence.Id;
    result.name = std::string(errors::Exception_Name(occurrence));
    result.message = std::string(errors::Exception_Message(occurrence));
  }
  return result;
}

}  // namespace test_support
