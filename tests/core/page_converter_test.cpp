#include <gtest/gtest.h>

#include <string>

#include "page_converter.h"
#include "vector_kinds.h"

namespace varnelle {
namespace {

// A page that rebuilds exactly size bytes, in lines of 40 ended by lineEnd.
std::string PageOf(std::size_t size, const std::string& lineEnd) {
    std::string page;
    for (std::size_t rebuilt = 0; rebuilt < size;) {
        const std::size_t text = std::min<std::size_t>(39, size - rebuilt - 1);
        page += std::string(text, 'x') + lineEnd;
        rebuilt += text + 1;
    }
    return page;
}

// The page as the sketch rebuilds it counts, not its bytes in the file,
// however it is fed and whichever steps take its lines.
TEST(PageConverter, TellsAPageTooBigForAnUnoByTheBytesItRebuilds) {
    for (const vector::Kind kind : test::AvailableVectorKinds()) {
        test::VectorKindLimit limit(kind);
        for (const ConvertMode mode : {kConvertString, kConvertChar, kConvertProgmem}) {
            const std::size_t most = StyleOf(mode).unoLimit;
            for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
                for (const std::size_t chunkSize : {1, 7, 4096}) {
                    const auto tooBig = [&](std::size_t size) {
                        const std::string page = PageOf(size, lineEnd);
                        PageConverter converter(mode, "page", [](std::string_view) { return true; });
                        for (std::size_t at = 0; at < page.size(); at += chunkSize) {
                            converter.Feed(std::string_view(page).substr(at, chunkSize));
                        }
                        converter.Finish();
                        return converter.TooBigForUno();
                    };
                    const std::string where = test::NameOf(kind) + std::string(", style ") +
                                              std::string(StyleOf(mode).name) + ", chunks of " +
                                              std::to_string(chunkSize);
                    EXPECT_FALSE(tooBig(most)) << where;
                    EXPECT_EQ(tooBig(most + 1), mode != kConvertProgmem) << where;
                    EXPECT_EQ(tooBig(100000), mode != kConvertProgmem) << where;
                }
            }
        }
    }
}

}  // namespace
}  // namespace varnelle
