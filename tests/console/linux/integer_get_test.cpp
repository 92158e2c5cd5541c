// Get on streams that only this platform makes: a memory stream (not a disk file) and a
// directory, which opens for reading but fails every read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/get_outcome.h"
#include "console/integer_io.h"
#include "console/integer_test_files.h"
#include "errors/identity/standard_identities.h"

namespace console {
namespace {

using test_support::Input_File;

// A page terminator is one only on a disk file; from a console, a pipe or memory it is a character.
TEST(Get, TakesAPageTerminatorAsACharacterOffADiskFile) {
  struct Case {
    std::string input;
    Outcome want;
    std::string rest;
  };
  const Case cases[] = {
      {"\f7\n", Bad_Literal, "\f7\n"},
      {"\n\f 7\n", Bad_Literal, "\f 7\n"},
  };
  for (const Case& c : cases) {
    std::string bytes = c.input;
    Input_File input(fmemopen(bytes.data(), bytes.size(), "r"));
    ASSERT_FALSE(input.file()->Regular_File);  // fmemopen streams have no descriptor to fstat
    EXPECT_EQ(Read(input.file(), 0), c.want) << '"' << c.input << '"';
    EXPECT_EQ(input.Rest(), c.rest) << '"' << c.input << '"';
  }
  Input_File disk("\f7\n");
  EXPECT_TRUE(disk.file()->Regular_File);
}

// A character pushed back in advance carries the read past the skip phase into the load phase.
TEST(Get, ReportsAReadErrorOfTheLoadPhaseAsItsOwn) {
  std::FILE* directory = std::fopen(".", "r");
  ASSERT_NE(directory, nullptr);
  Input_File input(directory);
  EXPECT_EQ(Read(input.file(), 0), Raises(errors::DEVICE_ERROR, "a-textio:712"));  // while skipping
  std::clearerr(directory);
  ASSERT_EQ(std::ungetc('5', directory), '5');
  EXPECT_EQ(Read(input.file(), 0), Raises(errors::DEVICE_ERROR, "a-tigeau:103"));  // while loading
  std::clearerr(directory);
  ASSERT_EQ(std::ungetc('5', directory), '5');
  EXPECT_EQ(Read(input.file(), 3), Raises(errors::DEVICE_ERROR, "a-tigeau:103"));  // in a field
}

}  // namespace
}  // namespace console
