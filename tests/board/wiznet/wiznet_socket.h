// One socket of a WIZnet W5100 or W5500 in TCP mode, as the datasheets
// describe its registers, commands and states. A connection request that
// reaches it while it listens joins it to that host TCP connection: the
// chip's TX buffer goes out on SEND, and the RX buffer takes only what fits
// its free room, so a full buffer closes the host's TCP window.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>

#include "host_ports.h"

// A socket's part of the chip's buffer memory; pointers wrap at its size.
struct BufferRing {
  uint8_t* memory = nullptr;
  uint16_t size = 0;

  uint8_t& At(uint16_t pointer) const { return memory[pointer & (size - 1)]; }
};

class WiznetSocket {
 public:
  static constexpr uint8_t kRegisterCount = 0x30;

  WiznetSocket(int index, HostPorts& ports) : index_(index), ports_(ports) {}

  // The state after power-on or a soft reset; bufferKilobytes are the
  // W5500's buffer size registers (0 on the W5100, which has none).
  void Reset(uint8_t bufferKilobytes);
  void SetBuffers(BufferRing tx, BufferRing rx);
  uint8_t Read(uint8_t reg) const;
  void Write(uint8_t reg, uint8_t value);

  bool ListensOn(uint16_t port) const;
  void Accept(int connection, const sockaddr_in& peer);
  // Moves bytes between the host connection and the buffers.
  void Poll();

 private:
  uint16_t Word(uint8_t reg) const { return static_cast<uint16_t>(registers_[reg] << 8 | registers_[reg + 1]); }
  void SetWord(uint8_t reg, uint16_t value);
  uint16_t TxFree() const { return static_cast<uint16_t>(tx_.size - static_cast<uint16_t>(txQueued_ - txRead_)); }
  void Execute(uint8_t command);
  void Open();
  void Disconnect();
  void Send();
  void Flush();
  void Receive();
  void PeerClosed();
  void PeerReset();
  void Release();
  void Abort();
  void Forget();

  int index_;
  HostPorts& ports_;
  uint8_t registers_[kRegisterCount] = {};
  uint8_t status_ = 0;
  uint8_t interrupts_ = 0;
  BufferRing tx_;
  BufferRing rx_;
  uint16_t txRead_ = 0;       // what the host connection has taken
  uint16_t txQueued_ = 0;     // what SEND commands have handed over
  uint16_t rxWrite_ = 0;      // what the host connection has given
  uint16_t rxCommitted_ = 0;  // RX_RD as of the last RECV command
  std::string unsent_;
  bool sending_ = false;
  bool finWanted_ = false;
  bool finSent_ = false;
  int host_ = -1;
};
