/* Prints the bytes of every literal that quoted.inc holds, one after
   another: built as C and as C++, each with and without trigraphs. */
#include <stdio.h>

struct Text {
    const char* bytes;
    unsigned long size;
};

static const struct Text kTexts[] = {
#include "quoted.inc"
};

int main(void) {
    unsigned long i;
    for (i = 0; i < sizeof kTexts / sizeof kTexts[0]; ++i) {
        if (fwrite(kTexts[i].bytes, 1, kTexts[i].size, stdout) != kTexts[i].size) {
            return 1;
        }
    }
    return 0;
}
