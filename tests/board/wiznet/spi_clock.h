// simavr 1.6 (Debian's) shifts each SPI byte in 100 us whatever clock the
// sketch sets, a hundred times slower than the Ethernet library's 8 MHz on
// a 16 MHz board; every page would take that much longer to serve. This
// makes the board's SPI master take its own clock instead: 8 bits at the
// divider in SPCR and SPSR (SPI2X).
#pragma once

#include <simavr/sim_avr.h>

// False when the board has no SPI module.
bool RunSpiAtItsClock(avr_t* avr);
