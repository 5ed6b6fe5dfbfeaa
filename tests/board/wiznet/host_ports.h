// The host's side of the chip's listening ports: for each port a socket of
// the chip listens on, a listener on 127.0.0.1 at a free port, whose number
// goes to the port file (one line each, in the order the chip first listened).
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Closes a host connection with a reset (SO_LINGER 0): what a client sees
// when the chip answers with RST.
void CloseWithReset(int connection);

class HostPorts {
 public:
  using Take = std::function<void(uint16_t chipPort, int connection, const sockaddr_in& peer)>;

  explicit HostPorts(std::string portFile) : portFile_(std::move(portFile)) {}
  HostPorts(const HostPorts&) = delete;
  HostPorts& operator=(const HostPorts&) = delete;

  // Opens the chip port's listener the first time a socket listens on it.
  void Listen(uint16_t chipPort);
  // Hands over each connection that has arrived since, non-blocking.
  void AcceptEach(const Take& take);

 private:
  struct Listener {
    uint16_t chipPort;
    int socket;
  };
  std::string portFile_;
  std::vector<Listener> listeners_;
};
