// Stands in for the Arduino Ethernet library, which Debian does not ship,
// with the same calls: the example sketch builds for the Uno against it.
#pragma once

#include <Arduino.h>
#include <IPAddress.h>

struct EthernetClass {
    void begin(const uint8_t*, IPAddress) {}
};
static EthernetClass Ethernet;

class EthernetClient {
public:
    explicit operator bool() { return false; }
    int available() { return 0; }
    int read() { return -1; }
    uint8_t connected() { return 0; }
    size_t write(const uint8_t*, size_t size) { return size; }
    void stop() {}
};

class EthernetServer {
public:
    explicit EthernetServer(uint16_t) {}
    void begin() {}
    EthernetClient available() { return EthernetClient(); }
};
