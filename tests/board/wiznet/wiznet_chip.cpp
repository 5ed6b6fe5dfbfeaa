/*
 * Models a WIZnet W5100 or W5500 for tests: a fixed common register array, one WiznetSocket per
 * hardware socket, and TX and RX memory arrays that PlaceBuffers carves into per-socket BufferRing
 * slices. Register writes go through WriteCommon and WriteSocket, which check bounds, keep the
 * read-only and forced bits, and re-place the buffers whenever a size register changes. Poll hands
 * each pending host connection to the socket listening on its port, then lets every socket move
 * data.
 */
#include "wiznet_chip.h"

#include "model_fault.h"

namespace {

constexpr uint16_t kMode = 0x00;
constexpr uint8_t kSoftReset = 0x80;

// W5100 common registers
constexpr uint16_t kW5100Size = 0x30;
constexpr uint16_t kW5100RetryTime = 0x17;
constexpr uint16_t kW5100RetryCount = 0x19;
constexpr uint16_t kW5100RxSizes = 0x1A;  // RMSR: two bits a socket
constexpr uint16_t kW5100TxSizes = 0x1B;  // TMSR
constexpr std::size_t kW5100Memory = 8192;

// W5500 common registers
constexpr uint16_t kW5500Size = 0x3A;
constexpr uint16_t kW5500RetryTime = 0x19;
constexpr uint16_t kW5500RetryCount = 0x1B;
constexpr uint16_t kW5500PppTimer = 0x1C;
constexpr uint16_t kW5500PppMru = 0x26;
constexpr uint16_t kW5500Phy = 0x2E;
constexpr uint8_t kW5500PhyStatus = 0x07;  // link up, 100 Mbit/s, full duplex
constexpr uint16_t kW5500Version = 0x39;
constexpr std::size_t kW5500Memory = 16384;
constexpr uint16_t kW5500RxBufferSize = 0x1E;
constexpr uint16_t kW5500TxBufferSize = 0x1F;

// The datasheets' power-on retry time: 200 ms in units of 100 us.
constexpr uint16_t kRetryTime = 2000;

}  // namespace

WiznetChip::WiznetChip(ChipModel model, HostPorts& ports) : model_(model), ports_(ports) {
  // The W5100 has 4 sockets and the W5500 has 8; the ring arrays hold 8, enough for either.
  const int count = model == ChipModel::kW5100 ? 4 : 8;
  for (int socket = 0; socket < count; ++socket) sockets_.emplace_back(socket, ports);
  // Reset runs only after the sockets exist, because it resets them and places their buffers.
  Reset();
}

void WiznetChip::Reset() {
  common_.fill(0);
  const bool w5100 = model_ == ChipModel::kW5100;
  const uint16_t retryTime = w5100 ? kW5100RetryTime : kW5500RetryTime;
  // Stored high byte first: 2000 is 0x07D0, so the bytes are 0x07 then 0xD0.
  common_[retryTime] = kRetryTime >> 8;
  common_[retryTime + 1] = kRetryTime & 0xFF;
  common_[w5100 ? kW5100RetryCount : kW5500RetryCount] = 8;
  if (w5100) {
    common_[kW5100RxSizes] = common_[kW5100TxSizes] = 0x55;  // 2 KB each
  } else {
    common_[kW5500PppTimer] = 0x28;
    common_[kW5500PppMru] = common_[kW5500PppMru + 1] = 0xFF;
    common_[kW5500Phy] = 0xB8 | kW5500PhyStatus;
    common_[kW5500Version] = 0x04;
  }
  // W5500 sockets start with 2 KB size registers; W5100 sockets get 0 because their sizes come
  // from RMSR and TMSR instead.
  for (WiznetSocket& socket : sockets_) socket.Reset(w5100 ? 0 : 2);
  // This must follow the socket reset, because BufferSize reads the W5500 size registers that were
  // just restored.
  PlaceBuffers();
}

// Each socket's buffers follow the previous one's in memory; a socket past
// the end of memory gets none.
void WiznetChip::PlaceBuffers() {
  const std::size_t memory = model_ == ChipModel::kW5100 ? kW5100Memory : kW5500Memory;
  // TX and RX are placed separately, each starting at offset 0 of its own array, so their layouts
  // can differ.
  for (const bool tx : {true, false}) {
    std::size_t base = 0;
    for (int socket = 0; socket < socketCount(); ++socket) {
      uint16_t size = BufferSize(socket, tx);
      // With W5500 socket 0 at 16 KB, socket 1 has base 16384, and 16384 + 2048 exceeds 16384, so
      // it gets size 0 and so does every later socket. The bytes already in memory are not moved.
      if (base + size > memory) size = 0;
      (tx ? txRings_ : rxRings_)[socket] = {(tx ? tx_ : rx_).data() + base, size};
      base += size;
    }
  }
  for (int socket = 0; socket < socketCount(); ++socket) {
    sockets_[socket].SetBuffers(txRings_[socket], rxRings_[socket]);
  }
}

uint16_t WiznetChip::BufferSize(int socket, bool tx) const {
  if (model_ == ChipModel::kW5100) {
    const uint8_t sizes = common_[tx ? kW5100TxSizes : kW5100RxSizes];
    // Each socket has two bits: with 0x55, socket 1 reads (0x55 >> 2) & 3 = 1, so 1024 << 1 =
    // 2048, and four such sockets fill the 8192 bytes exactly.
    return static_cast<uint16_t>(1024 << ((sizes >> (2 * socket)) & 3));
  }
  const uint8_t kilobytes = sockets_[socket].Read(tx ? kW5500TxBufferSize : kW5500RxBufferSize);
  if (kilobytes != 0 && kilobytes != 1 && kilobytes != 2 && kilobytes != 4 && kilobytes != 8 && kilobytes != 16) {
    ModelFault("socket %d: a %u KB buffer is not one the W5500 has", socket, kilobytes);
  }
  return static_cast<uint16_t>(kilobytes * 1024);
}

void WiznetChip::CheckCommon(uint16_t offset) const {
  const bool w5100 = model_ == ChipModel::kW5100;
  if (offset >= (w5100 ? kW5100Size : kW5500Size)) {
    ModelFault("common register 0x%04X is outside the %s's map", offset, w5100 ? "W5100" : "W5500");
  }
}

void WiznetChip::CheckSocket(int socket, uint16_t reg) const {
  if (socket >= socketCount() || reg >= WiznetSocket::kRegisterCount) {
    ModelFault("socket %d register 0x%02X is outside the map", socket, reg);
  }
}

uint8_t WiznetChip::ReadCommon(uint16_t offset) const {
  CheckCommon(offset);
  return common_[offset];
}

void WiznetChip::WriteCommon(uint16_t offset, uint8_t value) {
  CheckCommon(offset);
  // A write with bit 7 set resets the whole chip and drops the write's other bits.
  if (offset == kMode && (value & kSoftReset) != 0) {
    Reset();
    return;
  }
  // On the W5500 the version register ignores writes.
  if (model_ == ChipModel::kW5500 && offset == kW5500Version) return;
  // The link-status bits always read as set, whatever the host writes.
  if (model_ == ChipModel::kW5500 && offset == kW5500Phy) value = (value & ~kW5500PhyStatus) | kW5500PhyStatus;
  common_[offset] = value;
  // The W5100 sizes live in common registers; the W5500 sizes are per socket, so they are
  // re-placed in WriteSocket.
  if (model_ == ChipModel::kW5100 && (offset == kW5100RxSizes || offset == kW5100TxSizes)) PlaceBuffers();
}

uint8_t WiznetChip::ReadSocket(int socket, uint16_t reg) const {
  CheckSocket(socket, reg);
  return sockets_[socket].Read(static_cast<uint8_t>(reg));
}

void WiznetChip::WriteSocket(int socket, uint16_t reg, uint8_t value) {
  CheckSocket(socket, reg);
  sockets_[socket].Write(static_cast<uint8_t>(reg), value);
  if (model_ == ChipModel::kW5500 && (reg == kW5500RxBufferSize || reg == kW5500TxBufferSize)) PlaceBuffers();
}

uint8_t& WiznetChip::TxBuffer(int socket, uint16_t offset) {
  if (txRings_[socket].size == 0) ModelFault("socket %d has no TX buffer", socket);
  // At masks the offset with size - 1, so offset 2050 in a 2048-byte buffer lands on byte 2.
  return txRings_[socket].At(offset);
}

uint8_t& WiznetChip::RxBuffer(int socket, uint16_t offset) {
  if (rxRings_[socket].size == 0) ModelFault("socket %d has no RX buffer", socket);
  return rxRings_[socket].At(offset);
}

// With no socket of its port listening, the chip answers a connection
// request with a reset. The host has completed the handshake by now, so
// the client sees the reset on the new connection instead.
void WiznetChip::Poll() {
  ports_.AcceptEach([this](uint16_t chipPort, int connection, const sockaddr_in& peer) {
    for (WiznetSocket& socket : sockets_) {
      // Sockets are scanned in index order, so when two sockets listen on one port the lower index
      // takes the connection.
      if (socket.ListensOn(chipPort)) {
        socket.Accept(connection, peer);
        return;
      }
    }
    // No socket listens on this port, so the connection is closed with a reset.
    CloseWithReset(connection);
  });
  // This runs after accepting, so a connection taken now can move data in the same poll.
  for (WiznetSocket& socket : sockets_) socket.Poll();
}
