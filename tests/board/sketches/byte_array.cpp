// Prints the bytes of the array "blob" kept in flash, blob_len of them.
#include "print_bytes.h"

#include "fragment.inc"

void setup() {
    Serial.begin(115200);
    PrintBytes(blob_len, [](unsigned long i) { return static_cast<unsigned char>(pgm_read_byte(blob + i)); });
    StopBoard();
}

void loop() {}
