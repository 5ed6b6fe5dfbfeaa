// Rebuilds a page the way a sketch does, from lines generated in each
// style, and prints it: "string" prints html, "char" prints the buffer p
// points at, "progmem" the string kept in flash. Built with
// ONLY_PROGMEM, it holds the progmem style alone, for the strict dialects
// in which the other styles' "??" would form trigraphs.
#include <cstdio>
#include <cstring>
#include <string>

// The part of Arduino's String that the generated lines use.
class String {
public:
    String& operator+=(const char* text) {
        text_ += text;
        return *this;
    }
    const char* c_str() const { return text_.c_str(); }

private:
    std::string text_;
};

#define PROGMEM  // a host keeps constants where it likes
#include "progmem_lines.inc"

#ifndef ONLY_PROGMEM
String html;
char b[4096];
char built[1 << 18];
char* p = built;

static void BuildWithString() {
#include "string_lines.inc"
}

static void BuildWithChar() {
#include "char_lines.inc"
}

#endif

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "progmem") == 0) {
        std::fputs(page, stdout);
        return 0;
    }
#ifndef ONLY_PROGMEM
    if (argc == 2 && std::strcmp(argv[1], "string") == 0) {
        BuildWithString();
        std::fputs(html.c_str(), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "char") == 0) {
        BuildWithChar();
        std::fputs(p, stdout);
        return 0;
    }
#endif
    std::fprintf(stderr, "usage: round_trip_harness string|char|progmem\n");
    return 2;
}
