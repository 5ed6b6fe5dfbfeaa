// Stands in for the ESP8266 and ESP32 cores' Arduino.h on the host, as no
// ESP toolchain is available here: the few calls the bundle examples make,
// with flash as plain memory as on the ESP32.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>

#include "../../../docs/stand_ins/esp_serial.h"

#define ARDUINO 10813
#define PROGMEM
typedef const char* PGM_P;
inline void* memcpy_P(void* to, const void* from, size_t size) { return memcpy(to, from, size); }

unsigned long millis();
inline void delay(unsigned long) {}

class String {
public:
    String(const char* text = "") : text_(text) {}
    const char* c_str() const { return text_.c_str(); }
    int indexOf(const char* part) const {
        const size_t at = text_.find(part);
        return at == std::string::npos ? -1 : static_cast<int>(at);
    }

private:
    std::string text_;
};
