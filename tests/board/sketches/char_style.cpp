// Rebuilds the page from char statements into buffers sized for the page
// (PAGE_SIZE) and its longest statement (LINE_SIZE), and prints it.
#include "print_bytes.h"

char b[LINE_SIZE];
char html[PAGE_SIZE];

void setup() {
    Serial.begin(115200);
    char* p = html;
#include "fragment.inc"
    PrintBytes(strlen(html), [](unsigned long i) { return static_cast<unsigned char>(html[i]); });
    StopBoard();
}

void loop() {}
