// libFuzzer target for the integer reader: the input becomes a stream, read with Get at width 0
// and at a width taken from the first byte. Whatever the bytes, Get must either give an Integer
// or raise DATA_ERROR / END_ERROR with one of the reader's own messages; what it leaves unread
// must be the tail of the input; and a value must survive Put and Get in every base.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/integer_io.h"
#include "console/standard_files.h"
#include "errors/identity/standard_identities.h"
#include "errors/occurrence/occurrence.h"
#include "errors/region/handled_region.h"

namespace {

struct Outcome {
  bool raised;
  Integer value;
};

constinit Integer read_value = 0;

// Get on the file, with any occurrence taken by a catch-all region.
Outcome Read(console::Text_File* file, console::Field width) {
  static console::Text_File* reading;
  static console::Field reading_width;
  reading = file;
  reading_width = width;
  bool raised = false;
  static bool* raised_flag;
  raised_flag = &raised;
  errors::Handled_Region<errors::Others>([] { read_value = console::Get(reading, reading_width); },
                                         [] { *raised_flag = true; });
  return {raised, read_value};
}

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

bool Is_Reader_Message(std::string_view message, console::Field width) {
  return message == "a-tiinio:91 instantiated at a-inteio:20" || message == "a-tigeau:438" ||
         (width == 0 && message == "a-tigeau:61") || (width != 0 && message == "a-tigeau:66");
}

void Check_Occurrence(console::Field width) {
  const errors::Occurrence& occurrence = errors::Current_Occurrence();
  const std::string_view message = errors::Exception_Message(occurrence);
  if (occurrence.Id == &errors::END_ERROR) {
    if (message != "a-textio:396") Finding("END_ERROR with a message of another raise site");
    return;
  }
  if (occurrence.Id != &errors::DATA_ERROR) Finding("an identity other than DATA_ERROR or END_ERROR");
  if (!Is_Reader_Message(message, width)) Finding("DATA_ERROR with a message of another raise site");
}

// A file over a private copy of bytes; the caller closes the stream.
console::Text_File Open_Input(const std::uint8_t* bytes, std::size_t size, void*& copy) {
  copy = std::malloc(size == 0 ? 1 : size);
  if (size != 0) __builtin_memcpy(copy, bytes, size);
  std::FILE* const stream = fmemopen(copy, size, "r");
  if (stream == nullptr) Finding("fmemopen failed");
  return console::Make_Text_File(stream, "fuzz input", console::File_Mode::In_File);
}

// Reads what is left; it must be exactly the tail of the input. Returns its length.
std::size_t Check_Unread_Tail(console::Text_File& file, const std::uint8_t* bytes, std::size_t size) {
  std::uint8_t* const rest = static_cast<std::uint8_t*>(std::malloc(size + 1));
  std::size_t count = 0;
  for (int c = std::fgetc(file.stream); c != EOF; c = std::fgetc(file.stream)) {
    if (count == size) Finding("more left unread than was given");
    rest[count++] = static_cast<std::uint8_t>(c);
  }
  const bool tail = count == 0 || __builtin_memcmp(rest, bytes + (size - count), count) == 0;
  std::free(rest);
  if (!tail) Finding("what is left unread is not the tail of the input");
  return count;
}

// The literal that a successful width-0 Get consumed, read alone, gives the same value and is
// consumed whole.
void Check_Literal_Alone(const std::uint8_t* bytes, std::size_t consumed, Integer value) {
  std::size_t start = 0;
  while (start < consumed && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\n')) ++start;
  const std::size_t length = consumed - start;
  if (length == 0 || length > console::Max_Field) Finding("a value read from an empty or overlong literal");
  for (std::size_t i = start; i < consumed; ++i) {
    if (bytes[i] == '\n') Finding("a literal that spans a line terminator");
  }
  void* copy = nullptr;
  console::Text_File alone = Open_Input(bytes + start, length, copy);
  const Outcome again = Read(&alone, 0);
  const bool all_used = std::fgetc(alone.stream) == EOF;
  std::fclose(alone.stream);
  std::free(copy);
  if (again.raised || again.value != value) Finding("the consumed literal alone reads differently");
  if (!all_used) Finding("the consumed literal alone is not consumed whole");
}

// Put of the value in every base at width 0, read back by Get, gives the value again.
void Check_Round_Trip(Integer value) {
  char image[64];
  for (console::Number_Base base = 2; base <= 16; ++base) {
    std::FILE* const out = fmemopen(image, sizeof image, "w");
    console::Text_File output = console::Make_Text_File(out, "fuzz output", console::File_Mode::Out_File);
    console::Put(&output, value, 0, base);
    const long length = std::ftell(out);
    std::fclose(out);
    void* copy = nullptr;
    console::Text_File input = Open_Input(reinterpret_cast<const std::uint8_t*>(image),
                                          static_cast<std::size_t>(length), copy);
    const Outcome back = Read(&input, 0);
    std::fclose(input.stream);
    std::free(copy);
    if (back.raised || back.value != value) Finding("Put then Get does not give the value back");
  }
}

void Check_Width(const std::uint8_t* bytes, std::size_t size, console::Field width) {
  void* copy = nullptr;
  console::Text_File file = Open_Input(bytes, size, copy);
  const Outcome outcome = Read(&file, width);
  if (outcome.raised) Check_Occurrence(width);
  const std::size_t unread = Check_Unread_Tail(file, bytes, size);
  std::fclose(file.stream);
  std::free(copy);
  if (outcome.raised) return;
  if (width == 0) Check_Literal_Alone(bytes, size - unread, outcome.value);
  Check_Round_Trip(outcome.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check_Width(data, size, 0);
  if (size > 0) Check_Width(data + 1, size - 1, static_cast<console::Field>(data[0]));
  return 0;
}
