/*
 * Creates a pseudo-terminal pair. Open makes a non-blocking master, unlocks it and opens the slave
 * by its path, then sets the slave raw at 9600 baud. Each failing step records its call name and
 * the errno text through Fail. The destructor closes only the descriptors that were actually
 * opened.
 */
#include "tools/gksl-sim/PseudoTerminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

TPseudoTerminal::~TPseudoTerminal() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

bool TPseudoTerminal::Fail(const std::string& what) {
  error_ = what + ": " + std::strerror(errno);
  return false;
}

bool TPseudoTerminal::Open() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master_ < 0) return Fail("posix_openpt");
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) return Fail("unlockpt");
  const char* name = ptsname(master_);
  if (name == nullptr) return Fail("ptsname");
  path_ = name;
  slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) return Fail(path_);
  // Raw: bytes pass unchanged, no echo, no line editing, as on a serial line.
  termios settings{};
  if (tcgetattr(slave_, &settings) != 0) return Fail("tcgetattr");
  cfmakeraw(&settings);
  cfsetspeed(&settings, B9600);
  if (tcsetattr(slave_, TCSANOW, &settings) != 0) return Fail("tcsetattr");
  return true;
}
