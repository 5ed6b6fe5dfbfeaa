// A small web server on 127.0.0.1 that answers each connection with the
// bundle's serve function, as a board's sketch does. It writes its port to
// the file named first, serves one connection at a time, and ends when its
// standard input closes or after a minute and a half.
// Built by the test with the bundle header as site_bundle.h on the path.
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "loopback_listener.h"
#include "site_bundle.h"

unsigned long millis() {
  using namespace std::chrono;
  return static_cast<unsigned long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A connected socket with the calls an Arduino client has.
class SocketClient {
 public:
  explicit SocketClient(int socket) : socket_(socket) {}

  int available() {
    // Waits a moment for a byte, so that a client that is slow to send
    // does not keep a core busy.
    pollfd ready = {socket_, POLLIN, 0};
    if (poll(&ready, 1, 1) <= 0) return 0;
    int count = 0;
    ioctl(socket_, FIONREAD, &count);
    if (count == 0) closed_ = true;  // readable with nothing to read: the peer has closed
    return count;
  }
  int read() {
    unsigned char byte;
    return recv(socket_, &byte, 1, 0) == 1 ? byte : -1;
  }
  bool connected() { return !closed_; }
  size_t write(const uint8_t* bytes, size_t size) {
    size_t sent = 0;
    while (sent < size) {
      const ssize_t now = send(socket_, bytes + sent, size - sent, MSG_NOSIGNAL);
      if (now <= 0) return sent;
      sent += static_cast<size_t>(now);
    }
    return sent;
  }

 private:
  int socket_;
  bool closed_ = false;
};

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: host_server PORT_FILE\n");
    return 2;
  }
  alarm(90);
  const int listener = ListenOnLoopback(argv[1]);
  if (listener < 0) {
    std::perror("host_server");
    return 1;
  }
  for (;;) {
    pollfd watched[2] = {{listener, POLLIN, 0}, {0, POLLIN, 0}};
    poll(watched, 2, -1);
    if (watched[1].revents != 0) {
      char byte;
      if (::read(0, &byte, 1) <= 0) return 0;
    }
    if (watched[0].revents != 0) {
      const int connection = accept(listener, nullptr, nullptr);
      SocketClient client(connection);
      site_serve(client);
      close(connection);
    }
  }
}
