// Prints the page kept in flash as the string "page".
#include "print_bytes.h"

#include "fragment.inc"

void setup() {
    Serial.begin(115200);
    PrintBytes(strlen_P(page), [](unsigned long i) { return static_cast<unsigned char>(pgm_read_byte(page + i)); });
    StopBoard();
}

void loop() {}
