// A simulated board runs until its standard input closes: the test holds a
// pipe to it while it needs the board, so no run outlives its test.
#pragma once

#include <poll.h>
#include <unistd.h>

inline bool InputClosed() {
  pollfd in = {0, POLLIN, 0};
  char byte;
  return poll(&in, 1, 0) > 0 && read(0, &byte, 1) <= 0;
}
