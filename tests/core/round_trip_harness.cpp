// Rebuilds a page the way a sketch does, from lines generated in both
// styles, and prints it: "string" prints html, "char" prints the buffer p
// points at.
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

String html;
char b[4096];
char page[1 << 18];
char* p = page;

static void BuildWithString() {
#include "string_lines.inc"
}

static void BuildWithChar() {
#include "char_lines.inc"
}

int main(int argc, char** argv) {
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
    std::fprintf(stderr, "usage: round_trip_harness string|char\n");
    return 2;
}
