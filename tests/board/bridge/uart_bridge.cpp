// Runs a sketch in simavr and joins its first serial port to TCP
// connections on 127.0.0.1, one connection at a time, so that a browser can
// load what the simulated board serves. The second serial port carries the
// connection's events, a byte each:
//   to the board:   'O' a client has connected, 'C' it has closed its side
//   from the board: 'R' ready for the request's bytes, 'D' answered: close
// Bytes go into the board's UART only while its receive FIFO says XON, so
// none is dropped there. Writes the port to PORT_FILE; ends when its
// standard input closes, or after the time limit.
// Usage: uart_bridge FIRMWARE.elf MCU PORT_FILE
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include <simavr/avr_uart.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>
#include <simavr/sim_io.h>
#include <simavr/sim_irq.h>

#include "loopback_listener.h"
#include "stdin_keepalive.h"

namespace {

constexpr unsigned kTimeLimitSeconds = 600;
constexpr int kStepsBetweenPolls = 2000;

// One UART seen from outside: what the board sent, and whether it takes a byte now.
struct Uart {
  avr_irq_t* input = nullptr;
  std::string sent;
  bool ready = false;

  void Attach(avr_t* avr, char name) {
    uint32_t flags = 0;  // no line printing on the console
    avr_ioctl(avr, AVR_IOCTL_UART_SET_FLAGS(name), &flags);
    input = avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ(name), UART_IRQ_INPUT);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ(name), UART_IRQ_OUTPUT), &Uart::Output, this);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ(name), UART_IRQ_OUT_XON), &Uart::Xon, this);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ(name), UART_IRQ_OUT_XOFF), &Uart::Xoff, this);
  }
  // Feeds bytes from the front of pending while the UART takes them.
  void Feed(std::string& pending) {
    std::size_t fed = 0;
    while (ready && fed < pending.size()) {
      avr_raise_irq(input, static_cast<unsigned char>(pending[fed++]));
    }
    pending.erase(0, fed);
  }

  static void Output(avr_irq_t*, uint32_t value, void* self) { static_cast<Uart*>(self)->sent += char(value); }
  static void Xon(avr_irq_t*, uint32_t, void* self) { static_cast<Uart*>(self)->ready = true; }
  static void Xoff(avr_irq_t*, uint32_t, void* self) { static_cast<Uart*>(self)->ready = false; }
};

// The connection being served, and those waiting their turn.
class Connections {
 public:
  Connections(int listener, Uart& data, Uart& control) : listener_(listener), data_(data), control_(control) {}

  void Poll() {
    for (int client; (client = accept(listener_, nullptr, nullptr)) >= 0;) {
      fcntl(client, F_SETFL, O_NONBLOCK);
      waiting_.push_back(client);
    }
    if (current_ < 0 && !waiting_.empty()) {
      current_ = waiting_.front();
      waiting_.pop_front();
      toBoard_.clear();
      toControl_ += 'O';
    }
    for (const char event : control_.sent) {
      if (event == 'R') feeding_ = true;
      if (event == 'D') Close();
    }
    control_.sent.clear();
    control_.Feed(toControl_);
    if (current_ < 0) {
      data_.sent.clear();  // nobody to hear it
      return;
    }
    Receive();
    Send();
    if (feeding_) data_.Feed(toBoard_);
  }

 private:
  void Receive() {
    if (clientClosed_ || toBoard_.size() > 4096) return;
    char buffer[4096];
    const ssize_t got = recv(current_, buffer, sizeof buffer, 0);
    if (got > 0) {
      toBoard_.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      clientClosed_ = true;
      toControl_ += 'C';
    }
  }
  void Send() {
    while (!data_.sent.empty()) {
      const ssize_t put = send(current_, data_.sent.data(), data_.sent.size(), MSG_NOSIGNAL);
      if (put <= 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK) data_.sent.clear();  // the client has gone
        return;
      }
      data_.sent.erase(0, static_cast<std::size_t>(put));
    }
  }
  // The board has answered and sent everything before its 'D'.
  void Close() {
    fcntl(current_, F_SETFL, 0);
    Send();
    shutdown(current_, SHUT_WR);
    close(current_);
    current_ = -1;
    feeding_ = false;
    clientClosed_ = false;
  }

  int listener_;
  Uart& data_;
  Uart& control_;
  std::deque<int> waiting_;
  int current_ = -1;
  bool feeding_ = false;
  bool clientClosed_ = false;
  std::string toBoard_;
  std::string toControl_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: uart_bridge FIRMWARE.elf MCU PORT_FILE\n");
    return 2;
  }
  alarm(kTimeLimitSeconds);
  elf_firmware_t firmware = {};
  if (elf_read_firmware(argv[1], &firmware) != 0) {
    std::fprintf(stderr, "uart_bridge: cannot read %s\n", argv[1]);
    return 1;
  }
  avr_t* avr = avr_make_mcu_by_name(argv[2]);
  if (avr == nullptr) {
    std::fprintf(stderr, "uart_bridge: no MCU %s\n", argv[2]);
    return 1;
  }
  avr_init(avr);
  avr->frequency = 16000000;
  avr_load_firmware(avr, &firmware);
  avr->log = 0;
  Uart data;
  Uart control;
  data.Attach(avr, '0');
  control.Attach(avr, '1');
  const int listener = ListenOnLoopback(argv[3]);
  if (listener < 0) {
    std::perror("uart_bridge");
    return 1;
  }
  fcntl(listener, F_SETFL, O_NONBLOCK);
  Connections connections(listener, data, control);
  for (;;) {
    for (int step = 0; step < kStepsBetweenPolls; ++step) {
      const int state = avr_run(avr);
      if (state == cpu_Done || state == cpu_Crashed) {
        std::fprintf(stderr, "uart_bridge: the board stopped\n");
        return 1;
      }
    }
    connections.Poll();
    if (InputClosed()) return 0;
  }
}
