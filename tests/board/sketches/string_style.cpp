// Rebuilds the page from String statements, as a sketch does, and prints it.
#include "print_bytes.h"

void setup() {
    Serial.begin(115200);
    String html;
#include "fragment.inc"
    PrintBytes(html.length(), [&html](unsigned long i) { return static_cast<unsigned char>(html[i]); });
    StopBoard();
}

void loop() {}
