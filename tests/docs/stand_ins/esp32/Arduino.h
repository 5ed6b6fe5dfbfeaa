// Stands in for the little of the ESP32 Arduino core that the documentation's
// ESP32 examples use, so that they build and run on the host: no ESP32
// toolchain is available here.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "../esp_serial.h"

class String {
public:
    String() = default;
    String(const char* text) : text_(text) {}
    String& operator=(const char* text) {
        text_ = text;
        return *this;
    }
    String& operator+=(const char* text) {
        text_ += text;
        return *this;
    }
    const char* c_str() const { return text_.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(text_.size()); }

private:
    std::string text_;
};

inline void delay(unsigned long) {}
