// Runs a sketch in simavr on an Uno (ATmega328P) or a Mega (ATmega2560) with
// a modelled WIZnet W5100 or W5500 on its SPI bus, selected by pin 10, as on
// the Ethernet shields. The chip's listening ports are bridged to 127.0.0.1
// (see host_ports.h), the board's first serial port goes to standard output,
// and the board runs in real time, so millis() means milliseconds. Ends when
// its standard input closes.
// Usage: ethernet_board FIRMWARE.elf MCU CHIP PORT_FILE
//   MCU atmega328p or atmega2560, CHIP w5100 or w5500
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <simavr/avr_ioport.h>
#include <simavr/avr_spi.h>
#include <simavr/avr_uart.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>
#include <simavr/sim_io.h>
#include <simavr/sim_irq.h>

#include "host_ports.h"
#include "spi_clock.h"
#include "spi_frames.h"
#include "stdin_keepalive.h"
#include "wiznet_chip.h"

namespace {

constexpr uint32_t kClockHz = 16000000;
constexpr avr_cycle_count_t kCyclesBetweenPolls = kClockHz / 1000;

// Pin 10, the shields' chip select, on each board.
struct Board {
  const char* mcu;
  int chipSelectBit;  // of port B
};
constexpr Board kBoards[] = {{"atmega328p", 2}, {"atmega2560", 4}};

int Usage(const char* message) {
  std::fprintf(stderr, "ethernet_board: %s (usage: ethernet_board FIRMWARE.elf MCU CHIP PORT_FILE)\n", message);
  return 2;
}

// The chip on the bus: it answers bytes only while its chip select is low.
class SpiBus {
 public:
  SpiBus(avr_t* avr, int chipSelectBit, SpiFrames& frames) : frames_(frames) {
    reply_ = avr_io_getirq(avr, AVR_IOCTL_SPI_GETIRQ(0), SPI_IRQ_INPUT);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_SPI_GETIRQ(0), SPI_IRQ_OUTPUT), &SpiBus::Byte, this);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), chipSelectBit), &SpiBus::ChipSelect,
                            this);
  }

 private:
  static void Byte(avr_irq_t*, uint32_t value, void* self) {
    SpiBus& bus = *static_cast<SpiBus*>(self);
    if (bus.selected_) avr_raise_irq(bus.reply_, bus.frames_.Exchange(static_cast<uint8_t>(value)));
  }
  static void ChipSelect(avr_irq_t*, uint32_t value, void* self) {
    SpiBus& bus = *static_cast<SpiBus*>(self);
    const bool selected = value == 0;
    if (bus.selected_ && !selected) bus.frames_.Deselect();
    bus.selected_ = selected;
  }

  SpiFrames& frames_;
  avr_irq_t* reply_;
  bool selected_ = false;
};

// simavr's own errors reach standard error, not its progress notes, so a
// fault is the log's last line.
void ErrorsOnly(avr_t*, const int level, const char* format, va_list arguments) {
  if (level <= LOG_ERROR) std::vfprintf(stderr, format, arguments);
}

// The board's first serial port, written to standard output as it comes.
class SerialOut {
 public:
  explicit SerialOut(avr_t* avr) {
    uint32_t flags = 0;  // no line printing on the console
    avr_ioctl(avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), &SerialOut::Byte, this);
  }
  void Flush() {
    if (!sent_.empty() && write(1, sent_.data(), sent_.size()) > 0) sent_.clear();
  }

 private:
  static void Byte(avr_irq_t*, uint32_t value, void* self) { static_cast<SerialOut*>(self)->sent_ += char(value); }
  std::string sent_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Usage("four arguments expected");
  const Board* board = nullptr;
  for (const Board& known : kBoards) {
    if (std::strcmp(argv[2], known.mcu) == 0) board = &known;
  }
  if (board == nullptr) return Usage("MCU must be atmega328p or atmega2560");
  ChipModel model;
  if (std::strcmp(argv[3], "w5100") == 0) {
    model = ChipModel::kW5100;
  } else if (std::strcmp(argv[3], "w5500") == 0) {
    model = ChipModel::kW5500;
  } else {
    return Usage("CHIP must be w5100 or w5500");
  }
  avr_global_logger_set(ErrorsOnly);
  elf_firmware_t firmware = {};
  if (access(argv[1], R_OK) != 0 || elf_read_firmware(argv[1], &firmware) != 0) {
    std::fprintf(stderr, "ethernet_board: cannot read %s\n", argv[1]);
    return 1;
  }
  avr_t* avr = avr_make_mcu_by_name(board->mcu);
  if (avr == nullptr) {
    std::fprintf(stderr, "ethernet_board: simavr has no %s\n", board->mcu);
    return 1;
  }
  avr_init(avr);
  avr->frequency = kClockHz;
  avr->log = LOG_NONE;
  avr_load_firmware(avr, &firmware);
  if (!RunSpiAtItsClock(avr)) {
    std::fprintf(stderr, "ethernet_board: this simavr's SPI module is not the one the model knows\n");
    return 1;
  }

  HostPorts ports(argv[4]);
  WiznetChip chip(model, ports);
  const std::unique_ptr<SpiFrames> frames = MakeSpiFrames(chip);
  SpiBus bus(avr, board->chipSelectBit, *frames);
  SerialOut serial(avr);

  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const avr_cycle_count_t due = avr->cycle + kCyclesBetweenPolls;
    while (avr->cycle < due) {
      const int state = avr_run(avr);
      if (state == cpu_Done || state == cpu_Crashed) {
        serial.Flush();
        std::fprintf(stderr, "ethernet_board: the board stopped\n");
        return 1;
      }
    }
    serial.Flush();
    chip.Poll();
    if (InputClosed()) return 0;
    // The board's clock never runs ahead of the wall clock.
    std::this_thread::sleep_until(start + std::chrono::microseconds(avr->cycle / (kClockHz / 1000000)));
  }
}
