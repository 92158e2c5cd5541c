// A pseudo-terminal set up so that the bytes read from its master are exactly those written to
// its slave, for tests of a program whose standard input and output are a terminal.
#pragma once

#include <string>

namespace test_support::detail {

struct Pseudo_Terminal {
  int master = -1;  // the harness's side: what is typed is written here, the program's output read
  int slave = -1;   // the program's side: its standard input and output
  unsigned char end_of_file_character = 4;  // typed at the start of a line, it ends the input
};

// Opens a pseudo-terminal with echo and output processing turned off (canonical input stays, so
// input arrives by lines); both descriptors are close-on-exec. False, with `error` set and nothing
// left open, on failure.
bool Open_Pseudo_Terminal(Pseudo_Terminal& terminal, std::string& error);

}  // namespace test_support::detail
