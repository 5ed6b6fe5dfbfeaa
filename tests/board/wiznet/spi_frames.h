// The chip's side of the SPI bus: each byte the board shifts out while the
// chip is selected gives the byte shifted back, read frame by frame as the
// chip reads them. Chip select going high ends a frame.
#pragma once

#include <cstdint>
#include <memory>

#include "wiznet_chip.h"

class SpiFrames {
 public:
  virtual ~SpiFrames() = default;
  virtual uint8_t Exchange(uint8_t in) = 0;
  virtual void Deselect() = 0;
};

std::unique_ptr<SpiFrames> MakeSpiFrames(WiznetChip& chip);
