// Converts or decodes a file to standard output as varnelle-convert does,
// with no better vector steps than the kind named, so that each kind can
// be timed against cat on a processor that has a better one:
//   stream_with_kind plain|avx2 convert|decode FILE
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "line_converter.h"
#include "page_converter.h"
#include "page_decoder.h"
#include "vector/vector_steps.h"

namespace {

bool WriteOut(std::string_view chunk) {
    return std::fwrite(chunk.data(), 1, chunk.size(), stdout) == chunk.size();
}

template <typename Core>
void Pump(std::FILE* file, Core& core) {
    std::vector<char> block(64 * 1024);
    while (const std::size_t got = std::fread(block.data(), 1, block.size(), file)) {
        core.Feed(std::string_view(block.data(), got));
    }
    core.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    using varnelle::vector::Kind;
    if (argc != 4) {
        std::fprintf(stderr, "usage: stream_with_kind plain|avx2 convert|decode FILE\n");
        return 2;
    }
    varnelle::vector::UseAtMost(std::strcmp(argv[1], "avx2") == 0 ? Kind::kAvx2 : Kind::kPlain);
    std::FILE* file = std::fopen(argv[3], "rb");
    if (!file) {
        std::perror(argv[3]);
        return 1;
    }
    if (std::strcmp(argv[2], "decode") == 0) {
        varnelle::PageDecoder decoder(WriteOut, false);
        Pump(file, decoder);
    } else {
        varnelle::PageConverter converter(varnelle::kConvertString, "", WriteOut);
        Pump(file, converter);
    }
    std::fclose(file);
    return 0;
}
