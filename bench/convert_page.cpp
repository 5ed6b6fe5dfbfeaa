// Reads a page, converts it in one style and writes all the lines joined, as
// copying them right after a conversion gives them:
//   convert_page string|char PAGE OUT
// Lines are converted and written as they are read. Prints the seconds taken
// and the peak memory to stderr.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "line_converter.h"
#include "peak_memory.h"
#include "streaming_converter.h"

int main(int argc, char** argv) {
    const bool stringStyle = argc == 4 && std::strcmp(argv[1], "string") == 0;
    const bool charStyle = argc == 4 && std::strcmp(argv[1], "char") == 0;
    if (!stringStyle && !charStyle) {
        std::fprintf(stderr, "usage: convert_page string|char PAGE OUT\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::FILE* out = std::fopen(argv[3], "wb");
    if (out) {
        // The chunks are big already: a stream buffer would only split them
        // into more system calls.
        std::setvbuf(out, nullptr, _IONBF, 0);
    }
    const int mode = stringStyle ? varnelle::kConvertString : varnelle::kConvertChar;
    const bool done = out && varnelle::bench::ConvertPageStreaming(argv[2], mode, [out](std::string_view chunk) {
        return std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
    });
    if (!out || std::fclose(out) != 0 || !done) {
        std::fprintf(stderr, "cannot convert %s into %s\n", argv[2], argv[3]);
        return 1;
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "convert_page: %.3f s, peak %.1f MiB\n", seconds.count(),
                 varnelle::bench::PeakMegabytes());
    return 0;
}
