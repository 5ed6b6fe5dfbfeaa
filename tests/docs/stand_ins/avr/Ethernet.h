// Stands in for the Arduino Ethernet library on a simulated board, which
// has no Ethernet chip: the server hands out one client, whose request is
// a fixed "GET /", and what the sketch writes to it goes out of the first
// serial port as hex between BEGIN and END lines (as print_bytes.h does).
// Stopping that client stops the board, so the simulator ends by itself.
#pragma once

#include <Arduino.h>
#include <IPAddress.h>

#include "print_bytes.h"

static const char kRequest[] PROGMEM = "GET / HTTP/1.1\r\nHost: 192.168.1.177\r\n\r\n";

class EthernetClass {
public:
    void begin(const uint8_t*, IPAddress) { Serial.begin(115200); }
};

static EthernetClass Ethernet;

class EthernetClient : public Print {
public:
    explicit EthernetClient(bool open = false) : open_(open) {
        if (open_) {
            Serial.print(F("BEGIN\n"));
        }
    }

    explicit operator bool() const { return open_; }
    uint8_t connected() { return open_; }
    int available() { return open_ ? static_cast<int>(strlen_P(kRequest) - read_) : 0; }
    int read() { return available() > 0 ? pgm_read_byte(kRequest + read_++) : -1; }

    size_t write(uint8_t byte) override { return write(&byte, 1); }
    size_t write(const uint8_t* data, size_t size) override {
        for (size_t i = 0; i < size; ++i) {
            PrintHexByte(data[i]);
            if (++written_ % 32 == 0) {
                Serial.write('\n');
            }
        }
        return size;
    }
    using Print::write;

    void stop() {
        Serial.print(F("\nEND\n"));
        Serial.flush();
        StopBoard();
    }

private:
    bool open_;
    size_t read_ = 0;
    unsigned long written_ = 0;
};

class EthernetServer {
public:
    explicit EthernetServer(uint16_t) {}
    void begin() {}
    EthernetClient available() {
        bool first = !handedOut_;
        handedOut_ = true;
        return EthernetClient(first);
    }

private:
    bool handedOut_ = false;
};
