// A WIZnet W5100 or W5500 behind its SPI frames: the common registers, the
// sockets and the buffer memory, as each chip's datasheet lays them out.
// Soft reset (MR bit 7) restores the power-on state. The W5500 reports
// version 4 and a link that is up; the W5100 has neither register.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host_ports.h"
#include "wiznet_socket.h"

enum class ChipModel { kW5100, kW5500 };

class WiznetChip {
 public:
  WiznetChip(ChipModel model, HostPorts& ports);

  ChipModel model() const { return model_; }
  int socketCount() const { return static_cast<int>(sockets_.size()); }

  uint8_t ReadCommon(uint16_t offset) const;
  void WriteCommon(uint16_t offset, uint8_t value);
  uint8_t ReadSocket(int socket, uint16_t reg) const;
  void WriteSocket(int socket, uint16_t reg, uint8_t value);
  // The W5100's TX and RX memory, 8 KB each, by offset from their start.
  uint8_t& TxMemory(uint16_t offset) { return tx_[offset]; }
  uint8_t& RxMemory(uint16_t offset) { return rx_[offset]; }
  // The W5500's socket buffers, addressed from each one's start; the offset
  // wraps at the buffer's size.
  uint8_t& TxBuffer(int socket, uint16_t offset);
  uint8_t& RxBuffer(int socket, uint16_t offset);

  // Takes the connection requests that have arrived and serves the sockets.
  void Poll();

 private:
  void Reset();
  void PlaceBuffers();
  uint16_t BufferSize(int socket, bool tx) const;
  void CheckCommon(uint16_t offset) const;
  void CheckSocket(int socket, uint16_t reg) const;

  ChipModel model_;
  std::vector<WiznetSocket> sockets_;
  std::array<uint8_t, 0x40> common_ = {};
  std::array<uint8_t, 16384> tx_ = {};
  std::array<uint8_t, 16384> rx_ = {};
  std::array<BufferRing, 8> txRings_ = {};
  std::array<BufferRing, 8> rxRings_ = {};
  HostPorts& ports_;
};
