#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "console/character_io.h"
#include "console/integer_io.h"
#include "console/integer_test_files.h"
#include "console/standard_files.h"
#include "console/text_io.h"
#include "support/harness/raised.h"

namespace console {
namespace {

using test_support::Output_File;
using test_support::Run_Capturing;

constexpr char Separator = ';';  // ends each field; no part of any literal

std::vector<Integer> Items() {
  std::vector<Integer> items = {Integer_First, Integer_First + 1, -1, 0, 1, Integer_Last - 1, Integer_Last};
  std::mt19937 random(20240611);
  std::uniform_int_distribution<Integer> any(Integer_First, Integer_Last);
  std::uniform_int_distribution<Integer> small(-1000, 1000);
  for (int i = 0; i < 120; ++i) items.push_back(any(random));
  for (int i = 0; i < 30; ++i) items.push_back(small(random));
  return items;
}

struct Written_Field {
  Integer item;
  Field width;
  Number_Base base;
  Field length;  // the field as written
};

// Writes every item in every base and width, each field followed by the separator, then reads
// them all back: with width 0, and again with the field's own length as the width.
TEST(Integer_Round_Trip, GetOfWhatPutWroteGivesTheItemBack) {
  Output_File output;
  Text_File* const out = output.file();
  std::vector<Written_Field> fields;
  for (const Integer item : Items()) {
    for (Number_Base base = 2; base <= 16; ++base) {
      for (const Field width : {0, 1, 11, 13, 40, Max_Field}) {
        const long start = std::ftell(output.stream());
        Run_Capturing([&] {
          Put(out, item, width, base);
          Put(out, Separator);
        });
        const long length = std::ftell(output.stream()) - start - 1;
        fields.push_back({item, width, base, static_cast<Field>(length)});
      }
    }
  }

  Text_File in = Make_Text_File(output.stream(), "written", File_Mode::In_File);
  for (const bool fixed_width : {false, true}) {
    std::rewind(output.stream());
    int failures = 0;
    for (const Written_Field& f : fields) {
      Integer got = 0;
      int next = 0;
      const test_support::Raised raised = Run_Capturing([&] {
        got = Get(&in, fixed_width ? f.length : 0);
        next = Getc(&in);
      });
      const bool ok = !raised.raised && got == f.item && next == Separator;
      EXPECT_TRUE(ok) << f.item << " width " << f.width << " base " << f.base << " read with width "
                      << (fixed_width ? f.length : 0) << ": got " << got << " then " << next << " "
                      << raised.name << " " << raised.message;
      if (!ok && ++failures > 10) return;  // out of step with the stream from here on
    }
  }
}

}  // namespace
}  // namespace console
