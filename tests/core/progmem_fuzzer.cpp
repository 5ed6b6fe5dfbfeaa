// libFuzzer target for the progmem style: any bytes as a page file. The
// definition, read as a strict C++ compiler reads it, holds exactly the
// text the other styles rebuild; chunking changes nothing, and decoding
// gives the text back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "chunked_streams.h"
#include "line_converter.h"
#include "page_rebuild.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The chunk size comes from the input, so that the fuzzer explores it too.
    const std::size_t blockSize = size < 2 ? 1 : 1 + (data[0] | data[1] << 8) % 4100;
    const std::string definition = varnelle::test::ConvertInChunks(bytes, varnelle::kConvertProgmem, blockSize);
    Require(definition == varnelle::test::ConvertInChunks(bytes, varnelle::kConvertProgmem, size + 1),
            "chunking changes nothing");
    const std::string expected = varnelle::test::ExpectedRebuild(bytes);
    Require(varnelle::test::RebuildFromProgmem(definition) == expected, "the string holds the text");
    Require(varnelle::test::DecodeInChunks(definition, blockSize) == expected, "decoding gives the text back");
    return 0;
}
