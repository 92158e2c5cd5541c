// What a region record relies on in __builtin_setjmp: the words it fills, and the resume address
// by which like regions are told apart.
#include "errors/region/handled_region.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t Watched_Words = 8;

void* Mark(std::size_t word) { return reinterpret_cast<void*>(std::uintptr_t{0x5a5a0000} + word); }

struct Stored {
  std::size_t words_changed_beyond;  // of the Watched_Words after the record's share
  void* resume_address;
};

// What a setjmp at one place stores into a buffer of the record's share, followed by marked words.
template <int Place>
[[gnu::noinline]] Stored Stored_At() {
  struct {
    void* resume[errors::Resume_Words];
    void* beyond[Watched_Words];
  } buffer{};
  for (std::size_t i = 0; i < Watched_Words; ++i) buffer.beyond[i] = Mark(i);
  if (__builtin_setjmp(buffer.resume) != 0) ADD_FAILURE() << "resumed without a jump";
  // Read back as memory: the compiler must not assume what the setjmp left there.
  asm volatile("" : : "r"(&buffer) : "memory");
  Stored stored{0, buffer.resume[errors::Resume_Address_Word]};
  for (std::size_t i = 0; i < Watched_Words; ++i) stored.words_changed_beyond += buffer.beyond[i] != Mark(i);
  return stored;
}

TEST(Resume_Buffer, TheSetjmpFillsNoWordBeyondTheRecordsShare) {
  const Stored stored = Stored_At<0>();
  EXPECT_EQ(stored.words_changed_beyond, 0U) << "the setjmp fills more than " << errors::Resume_Words << " words";
  EXPECT_NE(stored.resume_address, nullptr);
}

TEST(Resume_Buffer, TheResumeAddressTellsThePlaceOfTheSetjmp) {
  const Stored first = Stored_At<1>();
  const Stored again = Stored_At<1>();
  const Stored elsewhere = Stored_At<2>();
  EXPECT_EQ(first.resume_address, again.resume_address);
  EXPECT_NE(first.resume_address, elsewhere.resume_address);
}

}  // namespace
