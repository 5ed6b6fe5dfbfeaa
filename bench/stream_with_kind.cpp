// Converts or decodes a file to standard output as varnelle-convert does,
// with no better vector steps than the kind named, so that each kind can
// be timed against cat on a processor that has a better one:
//   stream_with_kind plain|avx2 convert|decode FILE
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "line_converter.h"
#include "page_converter.h"
#include "page_decoder.h"
#include "source_file.h"
#include "vector/vector_steps.h"

namespace {

bool WriteOut(std::string_view chunk) {
    return std::fwrite(chunk.data(), 1, chunk.size(), stdout) == chunk.size();
}

template <typename Core>
void Pump(varnelle::SourceFile& file, Core& core) {
    varnelle::FeedBlocks(file, [&core](std::string_view block) { return core.Feed(block); });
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
    varnelle::SourceFile file;
    if (!file.Open(argv[3])) {
        std::fprintf(stderr, "%s: %s\n", argv[3], std::strerror(file.Error()));
        return 1;
    }
    if (std::strcmp(argv[2], "decode") == 0) {
        varnelle::PageDecoder decoder(WriteOut, false);
        Pump(file, decoder);
    } else {
        varnelle::PageConverter converter(varnelle::kConvertString, WriteOut);
        Pump(file, converter);
    }
    return 0;
}
