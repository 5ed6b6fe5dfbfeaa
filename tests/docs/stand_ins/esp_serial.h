// Stands in for the serial port and IPAddress of the ESP8266 and ESP32
// cores, for both sets of stand-ins: the port keeps what a sketch prints,
// so that a test reads the address the sketch tells its maker.
#pragma once

#include <cstdint>
#include <string>

struct IPAddress {
    std::uint8_t bytes[4];
    std::string toString() const {
        return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
               std::to_string(bytes[3]);
    }
};

class HardwareSerial {
public:
    void begin(unsigned long rate) { baud = rate; }
    void println(const IPAddress& address) { printed += address.toString() + "\r\n"; }
    unsigned long baud = 0;
    std::string printed;
};
inline HardwareSerial Serial;

// The address a router hands out.
const IPAddress kStandInAddress = {{192, 168, 1, 23}};
