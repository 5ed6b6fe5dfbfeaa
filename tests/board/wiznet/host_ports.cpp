#include "host_ports.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "loopback_listener.h"

void HostPorts::Listen(uint16_t chipPort) {
  for (const Listener& listener : listeners_) {
    // A chip port that listens again keeps its first listener.
    if (listener.chipPort == chipPort) return;
  }
  int hostPort = 0;
  const int socket = OpenLoopbackListener(&hostPort);
  // The first listener truncates the port file and later ones append, so the lines follow the
  // order of listening.
  if (socket < 0 || !WritePortLine(portFile_.c_str(), hostPort, listeners_.empty() ? "w" : "a")) {
    std::perror("ethernet_board: listening on 127.0.0.1");
    std::exit(1);
  }
  fcntl(socket, F_SETFL, O_NONBLOCK);
  listeners_.push_back({chipPort, socket});
  std::fprintf(stderr, "ethernet_board: the chip's port %u is 127.0.0.1:%d\n", chipPort, hostPort);
}

void HostPorts::AcceptEach(const Take& take) {
  for (const Listener& listener : listeners_) {
    sockaddr_in peer = {};
    socklen_t size = sizeof peer;
    for (int connection; (connection = accept4(listener.socket, reinterpret_cast<sockaddr*>(&peer), &size,
                                               SOCK_NONBLOCK)) >= 0;
         size = sizeof peer) {
      take(listener.chipPort, connection, peer);
    }
  }
}

void CloseWithReset(int connection) {
  // Lingering on with a zero timeout makes close send a reset instead of an orderly close.
  const linger reset = {1, 0};
  setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  close(connection);
}
