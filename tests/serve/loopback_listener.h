// A listening socket on 127.0.0.1 at a free port, which is written to a
// file for the test that connects to it. -1 when it cannot be had.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>

inline int ListenOnLoopback(const char* portFile) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 16) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return -1;
  }
  FILE* file = std::fopen(portFile, "w");
  if (file == nullptr) return -1;
  std::fprintf(file, "%d\n", ntohs(address.sin_port));
  std::fclose(file);
  return listener;
}
