// Sends bytes over the first serial port as hex between marker lines, and
// stops the board, so that the simulator ends by itself.
#pragma once

#include <Arduino.h>
#include <avr/sleep.h>

inline void PrintHexByte(unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    Serial.write(digits[byte >> 4]);
    Serial.write(digits[byte & 15]);
}

template <typename ByteAt>
void PrintBytes(unsigned long count, ByteAt byteAt) {
    Serial.print(F("BEGIN\n"));
    for (unsigned long i = 0; i < count; ++i) {
        PrintHexByte(byteAt(i));
        if (i % 32 == 31) {
            Serial.write('\n');
        }
    }
    Serial.print(F("\nEND\n"));
    Serial.flush();
}

inline void StopBoard() {
    set_sleep_mode(SLEEP_MODE_PWR_DOWN);
    sleep_enable();
    cli();
    sleep_cpu();
}
