#include "wiznet_socket.h"

#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model_fault.h"

namespace {

// Registers, from the socket's base.
constexpr uint8_t kMode = 0x00;
constexpr uint8_t kCommand = 0x01;
constexpr uint8_t kInterrupt = 0x02;
constexpr uint8_t kStatus = 0x03;
constexpr uint8_t kPort = 0x04;
constexpr uint8_t kPeerIp = 0x0C;
constexpr uint8_t kPeerPort = 0x10;
constexpr uint8_t kTtl = 0x16;
constexpr uint8_t kRxBufferSize = 0x1E;  // W5500
constexpr uint8_t kTxBufferSize = 0x1F;  // W5500
constexpr uint8_t kTxFree = 0x20;
constexpr uint8_t kTxRead = 0x22;
constexpr uint8_t kTxWrite = 0x24;
constexpr uint8_t kRxReceived = 0x26;
constexpr uint8_t kRxRead = 0x28;
constexpr uint8_t kRxWrite = 0x2A;

constexpr uint8_t kProtocolMask = 0x0F;
constexpr uint8_t kTcp = 0x01;

enum Command : uint8_t {
  kOpen = 0x01,
  kListen = 0x02,
  kConnect = 0x04,
  kDiscon = 0x08,
  kClose = 0x10,
  kSend = 0x20,
  kRecv = 0x40,
};

enum Status : uint8_t {
  kSockClosed = 0x00,
  kSockInit = 0x13,
  kSockListen = 0x14,
  kSockEstablished = 0x17,
  kSockFinWait = 0x18,
  kSockCloseWait = 0x1C,
  kSockLastAck = 0x1D,
};

enum Interrupt : uint8_t {
  kConnected = 0x01,
  kDisconnected = 0x02,
  kReceived = 0x04,
  kSendOk = 0x10,
};

uint8_t ByteOf(uint16_t value, int which) { return static_cast<uint8_t>(which == 0 ? value >> 8 : value & 0xFF); }

bool ReadOnly(uint8_t reg) {
  return reg == kStatus || (reg >= kTxFree && reg < kTxWrite) || reg == kRxReceived || reg == kRxReceived + 1 ||
         reg == kRxWrite || reg == kRxWrite + 1;
}

}  // namespace

void WiznetSocket::Reset(uint8_t bufferKilobytes) {
  Abort();
  std::memset(registers_, 0, sizeof registers_);
  registers_[kTtl] = 0x80;
  registers_[kRxBufferSize] = bufferKilobytes;
  registers_[kTxBufferSize] = bufferKilobytes;
  status_ = kSockClosed;
  interrupts_ = 0;
  txRead_ = txQueued_ = rxWrite_ = rxCommitted_ = 0;
}

void WiznetSocket::SetBuffers(BufferRing tx, BufferRing rx) {
  tx_ = tx;
  rx_ = rx;
}

void WiznetSocket::SetWord(uint8_t reg, uint16_t value) {
  registers_[reg] = ByteOf(value, 0);
  registers_[reg + 1] = ByteOf(value, 1);
}

uint8_t WiznetSocket::Read(uint8_t reg) const {
  switch (reg) {
    case kCommand:
      return 0;  // every command completes at once
    case kInterrupt:
      return interrupts_;
    case kStatus:
      return status_;
    case kTxFree:
    case kTxFree + 1:
      return ByteOf(TxFree(), reg - kTxFree);
    case kTxRead:
    case kTxRead + 1:
      return ByteOf(txRead_, reg - kTxRead);
    case kRxReceived:
    case kRxReceived + 1:
      return ByteOf(static_cast<uint16_t>(rxWrite_ - rxCommitted_), reg - kRxReceived);
    case kRxWrite:
    case kRxWrite + 1:
      return ByteOf(rxWrite_, reg - kRxWrite);
    default:
      return registers_[reg];
  }
}

void WiznetSocket::Write(uint8_t reg, uint8_t value) {
  if (reg == kCommand) {
    Execute(value);
  } else if (reg == kInterrupt) {
    interrupts_ &= static_cast<uint8_t>(~value);  // a one clears its bit
  } else if (!ReadOnly(reg)) {
    registers_[reg] = value;
  }
}

void WiznetSocket::Execute(uint8_t command) {
  switch (command) {
    case kOpen:
      Open();
      break;
    case kListen:
      if (status_ != kSockInit) break;
      status_ = kSockListen;
      ports_.Listen(Word(kPort));
      break;
    case kDiscon:
      Disconnect();
      break;
    case kClose:
      Abort();
      status_ = kSockClosed;
      break;
    case kSend:
      Send();
      break;
    case kRecv:
      rxCommitted_ = Word(kRxRead);
      break;
    case kConnect:
      ModelFault("socket %d: CONNECT (the chip as a TCP client) is not modelled", index_);
    default:
      ModelFault("socket %d: command 0x%02X is not modelled", index_, command);
  }
}

void WiznetSocket::Open() {
  const uint8_t protocol = registers_[kMode] & kProtocolMask;
  if (protocol != kTcp) {
    ModelFault("socket %d: OPEN in mode 0x%02X is not modelled, only TCP (0x01)", index_, registers_[kMode]);
  }
  if (tx_.size == 0 || rx_.size == 0) ModelFault("socket %d: OPEN with no buffer memory", index_);
  Abort();
  status_ = kSockInit;
  txRead_ = txQueued_ = rxWrite_ = rxCommitted_ = 0;
  SetWord(kTxWrite, 0);
  SetWord(kRxRead, 0);
}

bool WiznetSocket::ListensOn(uint16_t port) const { return status_ == kSockListen && Word(kPort) == port; }

void WiznetSocket::Accept(int connection, const sockaddr_in& peer) {
  // The chip's TX buffer holds what the client has not yet acknowledged;
  // a small host send buffer keeps the host from holding much more. Each
  // SEND goes out as its own segment at once, with no Nagle delay.
  const int sendBuffer = tx_.size;
  setsockopt(connection, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
  const int noDelay = 1;
  setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  host_ = connection;
  status_ = kSockEstablished;
  interrupts_ |= kConnected;
  finWanted_ = finSent_ = false;
  std::memcpy(&registers_[kPeerIp], &peer.sin_addr.s_addr, 4);
  SetWord(kPeerPort, ntohs(peer.sin_port));
}

void WiznetSocket::Disconnect() {
  if (status_ == kSockEstablished) {
    status_ = kSockFinWait;
  } else if (status_ == kSockCloseWait) {
    status_ = kSockLastAck;
  } else {
    Abort();
    status_ = kSockClosed;
    return;
  }
  finWanted_ = true;
  Flush();
}

void WiznetSocket::Send() {
  if (status_ != kSockEstablished && status_ != kSockCloseWait) return;
  const uint16_t end = Word(kTxWrite);
  if (static_cast<uint16_t>(end - txRead_) > tx_.size) {
    ModelFault("socket %d: SEND of more than its %u-byte TX buffer holds", index_, tx_.size);
  }
  for (uint16_t pointer = txQueued_; pointer != end; ++pointer) unsent_ += static_cast<char>(tx_.At(pointer));
  txQueued_ = end;
  sending_ = true;
  Flush();
}

// SEND_OK once the host connection has taken all a SEND handed over, as the
// chip says it once its segments are out; TX_RD, and so the free room, grow
// with what it took. The FIN of DISCON follows the last byte.
void WiznetSocket::Flush() {
  if (host_ < 0) return;
  while (!unsent_.empty()) {
    const ssize_t put = send(host_, unsent_.data(), unsent_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) PeerReset();
      return;
    }
    unsent_.erase(0, static_cast<std::size_t>(put));
    txRead_ = static_cast<uint16_t>(txRead_ + put);
  }
  if (sending_) {
    interrupts_ |= kSendOk;
    sending_ = false;
  }
  if (finWanted_ && !finSent_) {
    shutdown(host_, SHUT_WR);
    finSent_ = true;
    if (status_ == kSockLastAck) {
      Release();
      status_ = kSockClosed;
    }
  }
}

void WiznetSocket::Poll() {
  Flush();
  if (host_ >= 0 && (status_ == kSockEstablished || status_ == kSockFinWait)) Receive();
}

// Takes no more than the RX buffer's free room: with the buffer full, the
// host connection's window closes and the client waits.
void WiznetSocket::Receive() {
  const uint16_t room = static_cast<uint16_t>(rx_.size - static_cast<uint16_t>(rxWrite_ - rxCommitted_));
  if (room == 0) return;
  uint8_t bytes[16384];
  const ssize_t got = recv(host_, bytes, room, MSG_DONTWAIT);
  if (got > 0) {
    for (ssize_t i = 0; i < got; ++i) rx_.At(rxWrite_++) = bytes[i];
    interrupts_ |= kReceived;
  } else if (got == 0) {
    PeerClosed();
  } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
    PeerReset();
  }
}

void WiznetSocket::PeerClosed() {
  interrupts_ |= kDisconnected;
  if (status_ == kSockEstablished) {
    status_ = kSockCloseWait;
  } else {  // FIN_WAIT: both sides have closed
    Release();
    status_ = kSockClosed;
  }
}

void WiznetSocket::PeerReset() {
  Abort();
  interrupts_ |= kDisconnected;
  status_ = kSockClosed;
}

void WiznetSocket::Release() {
  if (host_ >= 0) close(host_);
  Forget();
}

// The chip forgets the connection and answers the peer's next segment with
// a reset; the model sends that reset now.
void WiznetSocket::Abort() {
  if (host_ >= 0) CloseWithReset(host_);
  Forget();
}

void WiznetSocket::Forget() {
  host_ = -1;
  unsent_.clear();
  sending_ = false;
}
