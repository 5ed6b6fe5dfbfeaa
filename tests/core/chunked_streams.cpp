#include "chunked_streams.h"

#include "page_converter.h"
#include "page_decoder.h"

namespace varnelle::test {

std::string ConvertInChunks(std::string_view bytes, int mode, std::size_t blockSize) {
    std::string statements;
    PageConverter converter(mode, [&statements](std::string_view chunk) {
        statements += chunk;
        return true;
    });
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        converter.Feed(bytes.substr(at, blockSize));
    }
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
    for (std::size_t at = 0; at < statements.size(); at += blockSize) {
        decoder.Feed(statements.substr(at, blockSize));
    }
    if (!decoder.Finish()) {
        return std::nullopt;
    }
    return page;
}

}  // namespace varnelle::test
