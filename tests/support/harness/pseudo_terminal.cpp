/*
 * Opens a pseudo-terminal pair and sets the slave so that bytes pass without echo or output
 * processing. The steps form a chain in which each runs only if those before it succeeded; the
 * caller's structure is filled in, and both descriptors become the caller's to close, only at the
 * end.
 */
#include "support/harness/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>

#include "support/harness/descriptors.h"

namespace test_support::detail {

bool Open_Pseudo_Terminal(Pseudo_Terminal& terminal, std::string& error) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  std::array<char, 128> slave_name{};
  bool ready = master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0 &&
               ptsname_r(master, slave_name.data(), slave_name.size()) == 0;
  if (master >= 0) fcntl(master, F_SETFD, FD_CLOEXEC);
  int slave = -1;
  if (ready) slave = open(slave_name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios settings{};
  ready = ready && slave >= 0 && tcgetattr(slave, &settings) == 0;
  if (ready) {
    // No echo of what is typed and no "\n" to "\r\n" on output.
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ready = tcsetattr(slave, TCSANOW, &settings) == 0;
  }
  if (!ready) {
    // The text is built before the closes, which could change errno.
    error = Errno_Text("setting up a pseudo-terminal");
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
    return false;
  }
  terminal.master = master;
  terminal.slave = slave;
  // Line-by-line input mode is left as found, since this character is only acted on in that mode.
  terminal.end_of_file_character = settings.c_cc[VEOF];
  return true;
}

}  // namespace test_support::detail
