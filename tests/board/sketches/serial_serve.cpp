// An Uno serving a bundle over its serial port, one request after another;
// built with SERVE undefined, the same sketch with an empty loop, so that
// the two sizes tell what serving costs in RAM.
#include <Arduino.h>

#include "ram_bundle.h"

// The serial port with the calls a network client has; it never closes.
struct SerialPort {
  int available() { return Serial.available(); }
  int read() { return Serial.read(); }
  bool connected() { return true; }
  size_t write(const uint8_t* bytes, size_t size) { return Serial.write(bytes, size); }
};

void setup() { Serial.begin(115200); }

void loop() {
#ifdef SERVE
  SerialPort port;
  ram_serve(port);
#endif
}
