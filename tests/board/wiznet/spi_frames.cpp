#include "spi_frames.h"

#include "model_fault.h"

namespace {

// The W5100's frame is four bytes: opcode (0xF0 write, 0x0F read), address
// high and low, data. While the first three go in it shifts out 0, 1, 2; a
// write answers its data byte with 3. A frame with another opcode (what the
// library's W5200 and W5500 probes look like to it) does nothing.
class W5100Frames : public SpiFrames {
 public:
  explicit W5100Frames(WiznetChip& chip) : chip_(chip) {}

  uint8_t Exchange(uint8_t in) override {
    const int position = position_;
    position_ = (position_ + 1) % 4;
    switch (position) {
      case 0:
        opcode_ = in;
        return 0;
      case 1:
        address_ = static_cast<uint16_t>(in << 8);
        return 1;
      case 2:
        address_ |= in;
        return 2;
      default:
        if (opcode_ == kRead) return Read();
        if (opcode_ == kWrite) Write(in);
        return 3;
    }
  }
  void Deselect() override { position_ = 0; }

 private:
  static constexpr uint8_t kWrite = 0xF0;
  static constexpr uint8_t kRead = 0x0F;

  // Common registers, four sockets' registers at 0x0400, 8 KB of TX memory
  // at 0x4000 and of RX memory at 0x6000.
  uint8_t Read() {
    if (address_ < 0x0400) return chip_.ReadCommon(address_);
    if (address_ < 0x0800) return chip_.ReadSocket((address_ - 0x0400) >> 8, address_ & 0xFF);
    return Memory();
  }
  void Write(uint8_t value) {
    if (address_ < 0x0400) {
      chip_.WriteCommon(address_, value);
    } else if (address_ < 0x0800) {
      chip_.WriteSocket((address_ - 0x0400) >> 8, address_ & 0xFF, value);
    } else {
      Memory() = value;
    }
  }
  uint8_t& Memory() {
    if (address_ >= 0x4000 && address_ < 0x6000) return chip_.TxMemory(address_ - 0x4000);
    if (address_ >= 0x6000 && address_ < 0x8000) return chip_.RxMemory(address_ - 0x6000);
    ModelFault("W5100 address 0x%04X is reserved", address_);
  }

  WiznetChip& chip_;
  int position_ = 0;
  uint8_t opcode_ = 0;
  uint16_t address_ = 0;
};

// The W5500's frame: address high and low, a control byte (block select in
// bits 7-3, write in bit 2, length mode in bits 1-0: variable while selected,
// or a fixed 1, 2 or 4 bytes), then data at successive addresses. Blocks:
// 0 the common registers, then per socket n its registers (4n+1), TX buffer
// (4n+2) and RX buffer (4n+3). The datasheet reserves the rest; the model
// reads them as 0 and ignores writes, which is what the library's W5200
// probe meets (its length field lands in the control byte).
class W5500Frames : public SpiFrames {
 public:
  explicit W5500Frames(WiznetChip& chip) : chip_(chip) {}

  uint8_t Exchange(uint8_t in) override {
    switch (position_++) {
      case 0:
        address_ = static_cast<uint16_t>(in << 8);
        return 0;
      case 1:
        address_ |= in;
        return 0;
      case 2:
        control_ = in;
        return 0;
      default:
        break;
    }
    const uint8_t out = Transfer(in);
    ++address_;
    const int fixedLength = kFixedLengths[control_ & 3];
    if (fixedLength != 0 && position_ == 3 + fixedLength) position_ = 0;
    return out;
  }
  void Deselect() override { position_ = 0; }

 private:
  static constexpr uint8_t kWriteBit = 0x04;
  static constexpr int kFixedLengths[4] = {0, 1, 2, 4};

  uint8_t Transfer(uint8_t in) {
    const bool write = (control_ & kWriteBit) != 0;
    const int block = control_ >> 3;
    const int socket = block >> 2;
    switch (block & 3) {
      case 0:
        if (block != 0) return 0;  // reserved
        if (write) chip_.WriteCommon(address_, in);
        return write ? 0 : chip_.ReadCommon(address_);
      case 1:
        if (write) chip_.WriteSocket(socket, address_, in);
        return write ? 0 : chip_.ReadSocket(socket, address_);
      default: {
        uint8_t& memory = (block & 3) == 2 ? chip_.TxBuffer(socket, address_) : chip_.RxBuffer(socket, address_);
        if (write) memory = in;
        return write ? 0 : memory;
      }
    }
  }

  WiznetChip& chip_;
  int position_ = 0;
  uint8_t control_ = 0;
  uint16_t address_ = 0;
};

}  // namespace

std::unique_ptr<SpiFrames> MakeSpiFrames(WiznetChip& chip) {
  if (chip.model() == ChipModel::kW5100) return std::make_unique<W5100Frames>(chip);
  return std::make_unique<W5500Frames>(chip);
}
