// A connection carried on the serial ports through the test's bridge: the
// first port has the client's bytes, the second the bridge's events ('O'
// opened, 'C' the client closed) and the sketch's replies ('R' ready, 'D'
// done). It has the calls a network client has, so the same serving code
// runs on it.
#pragma once

#include <Arduino.h>

const unsigned long kBridgeBaud = 250000;

class SerialClient : public Print {
 public:
  int available() {
    TakeEvents();
    return Serial.available();
  }
  int read() { return Serial.read(); }
  bool connected() {
    TakeEvents();
    return !closed_ || Serial.available() > 0;
  }
  size_t write(const uint8_t* bytes, size_t size) { return Serial.write(bytes, size); }
  size_t write(uint8_t byte) { return Serial.write(byte); }

 private:
  void TakeEvents() {
    while (Serial1.available() > 0) {
      if (Serial1.read() == 'C') closed_ = true;
    }
  }

  bool closed_ = false;
};

inline void BeginBridge() {
  Serial.begin(kBridgeBaud);
  Serial1.begin(kBridgeBaud);
}

// Waits for the bridge's next connection; then the serial port holds its
// bytes and nothing left from the one before.
inline bool NextConnection() {
  if (Serial1.read() != 'O') return false;
  while (Serial.available() > 0) Serial.read();
  Serial1.write('R');
  return true;
}

// Everything written has left the board before the bridge closes.
inline void EndConnection() {
  Serial.flush();
  Serial1.write('D');
  Serial1.flush();
}
