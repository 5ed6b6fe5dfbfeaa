// Converts or decodes a file to standard output as varnelle-convert does,
// with no better block steps than those named, so that each kind can be
// timed against cat on a processor that has a better one:
//   stream_with_steps plain|ssse3|avx2|avx512 convert|decode FILE
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "byte_shuffle.h"
#include "line_converter.h"
#include "page_converter.h"
#include "page_decoder.h"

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
    using varnelle::BlockSteps;
    if (argc != 4) {
        std::fprintf(stderr, "usage: stream_with_steps plain|ssse3|avx2|avx512 convert|decode FILE\n");
        return 2;
    }
    const std::string_view steps = argv[1];
    varnelle::LimitBlockSteps(steps == "avx512" ? BlockSteps::kAvx512
                              : steps == "avx2"  ? BlockSteps::kAvx2
                              : steps == "ssse3" ? BlockSteps::kSsse3
                                                 : BlockSteps::kPlain);
    std::FILE* file = std::fopen(argv[3], "rb");
    if (!file) {
        std::perror(argv[3]);
        return 1;
    }
    if (std::strcmp(argv[2], "decode") == 0) {
        varnelle::PageDecoder decoder(WriteOut, false);
        Pump(file, decoder);
    } else {
        varnelle::PageConverter converter(varnelle::kConvertString, WriteOut);
        Pump(file, converter);
    }
    std::fclose(file);
    return 0;
}
