/*
 * Swaps the write handler of the SPI data register for one that finishes the byte after 8 SPI
 * clock periods, raising the interrupt and the output then.
 */
#include "spi_clock.h"

#include <cstring>

#include <simavr/avr_spi.h>
#include <simavr/sim_cycle_timers.h>
#include <simavr/sim_interrupts.h>
#include <simavr/sim_io.h>
#include <simavr/sim_regbit.h>

namespace {

// The byte is out: as simavr's own SPI module does when its time is up.
avr_cycle_count_t ByteShifted(avr_t* avr, avr_cycle_count_t, void* param) {
  avr_spi_t* spi = static_cast<avr_spi_t*>(param);
  // Only an enabled master finishes the byte.
  if (avr_regbit_get(avr, spi->spe) && avr_regbit_get(avr, spi->mstr)) {
    avr_raise_interrupt(avr, &spi->spi);
    avr_raise_irq(spi->io.irq + SPI_IRQ_OUTPUT, avr->data[spi->r_spdr]);
  }
  return 0;
}

void DataWritten(avr_t* avr, avr_io_addr_t address, uint8_t value, void* param) {
  static constexpr avr_cycle_count_t kDividers[4] = {4, 16, 64, 128};
  avr_spi_t* spi = static_cast<avr_spi_t*>(param);
  // A write to the data register clears the pending interrupt flag before the value is stored.
  avr_regbit_clear(avr, spi->spi.raised);
  avr_core_watch_write(avr, address, value);
  avr_cycle_count_t divider = kDividers[avr->data[spi->r_spcr] & 3];
  // SPCR bits 0 give 4 and SPI2X halves that to 2, so a byte takes 16 cycles, 1 us at 16 MHz.
  if (avr_regbit_get(avr, spi->spr[2])) divider /= 2;
  avr_cycle_timer_register(avr, 8 * divider, ByteShifted, spi);
}

}  // namespace

bool RunSpiAtItsClock(avr_t* avr) {
  for (avr_io_t* io = avr->io_port; io != nullptr; io = io->next) {
    if (std::strcmp(io->kind, "spi") != 0) continue;
    avr_spi_t* spi = reinterpret_cast<avr_spi_t*>(io);
    auto& handler = avr->io[AVR_DATA_TO_IO(spi->r_spdr)].w;
    // The handler is left alone when its parameter is not this module.
    if (handler.param != spi) return false;
    handler.c = DataWritten;
    return true;
  }
  return false;
}
