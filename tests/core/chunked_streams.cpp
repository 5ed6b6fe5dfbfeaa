#include "chunked_streams.h"

#include <vector>

#include "page_converter.h"
#include "page_decoder.h"

namespace varnelle::test {

namespace {

// Each chunk in a buffer of its own, of its exact size, so that a sanitizer
// sees any read past its end, as it would past a block read from a file.
template <typename Core>
void FeedInChunks(Core& core, std::string_view bytes, std::size_t blockSize) {
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        const std::string_view chunk = bytes.substr(at, blockSize);
        const std::vector<char> own(chunk.begin(), chunk.end());
        core.Feed(std::string_view(own.data(), own.size()));
    }
}

}  // namespace

std::string ConvertInChunks(std::string_view bytes, ConvertMode mode, std::size_t blockSize, std::string_view name) {
    std::string statements;
    PageConverter converter(mode, name, [&statements](std::string_view chunk) {
        statements += chunk;
        return true;
    });
    FeedInChunks(converter, bytes, blockSize);
    converter.Finish();
    return statements;
}

std::optional<std::string> DecodeInChunks(std::string_view statements, std::size_t blockSize) {
    std::string page;
    PageDecoder decoder(
        [&page](std::string_view chunk) {
            page += chunk;
            return true;
        },
        false);
    FeedInChunks(decoder, statements, blockSize);
    if (!decoder.Finish()) {
        return std::nullopt;
    }
    return page;
}

}  // namespace varnelle::test
