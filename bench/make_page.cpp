// Writes the benchmark page: make_page FILE [LINES]
#include <cstdio>
#include <cstdlib>

#include "page_generator.h"

// Exit status 2 marks a usage mistake, and 1 marks a page that could not be written.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_page FILE [LINES]\n");
        return 2;
    }
    // Without LINES the page has a million lines, and LINES is read as a base-10 count.
    const std::size_t lines = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 1000000;
    if (!varnelle::bench::WritePage(argv[1], lines)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
