// A listening socket on 127.0.0.1 at a free port, which is written to a
// file for the test that connects to it. -1 when it cannot be had.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>

// The listening socket alone; its port goes to *port.
inline int OpenLoopbackListener(int* port) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 16) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return -1;
  }
  *port = ntohs(address.sin_port);
  return listener;
}

// Adds the port as one decimal line to the file ("a"), or makes it the
// file's only line ("w").
inline bool WritePortLine(const char* portFile, int port, const char* mode) {
  FILE* file = std::fopen(portFile, mode);
  if (file == nullptr) return false;
  std::fprintf(file, "%d\n", port);
  return std::fclose(file) == 0;
}

inline int ListenOnLoopback(const char* portFile) {
  int port = 0;
  const int listener = OpenLoopbackListener(&port);
  if (listener < 0 || !WritePortLine(portFile, port, "w")) return -1;
  return listener;
}
