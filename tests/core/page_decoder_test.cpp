#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "page_decoder.h"

namespace varnelle {
namespace {

struct DecodeResult {
    std::string page;
    std::size_t otherLine;
    bool done;
};

// Feeds the sketch in chunks of the given size.
DecodeResult Decode(std::string_view sketch, bool skipOther, std::size_t chunkSize) {
    std::string page;
    PageDecoder decoder(
        [&page](std::string_view chunk) {
            page.append(chunk);
            return true;
        },
        skipOther);
    bool going = true;
    for (std::size_t at = 0; going && at < sketch.size(); at += chunkSize) {
        going = decoder.Feed(sketch.substr(at, chunkSize));
    }
    const bool done = going && decoder.Finish();
    return {page, decoder.OtherLine(), done};
}

const std::size_t kChunkSizes[] = {1, 2, 7, 4096, 1 << 20};

TEST(PageDecoder, JoinsTheTextOfEveryStatementLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"\thtml += \"a\\n\";\n\thtml += \"b\\n\";\n", "a\nb\n"},
        // The last line needs no line end; CR LF ends a line too.
        {"\thtml += \"a\\n\";\r\n\tsprintf( b,\"%%\\n\");\tp = strcat( p, b);", "a\n%\n"},
        {"\thtml += \"long \";\n\thtml += \"line\\n\";\n", "long line\n"},
    };
    for (const auto& [sketch, page] : cases) {
        for (const std::size_t chunkSize : kChunkSizes) {
            const DecodeResult result = Decode(sketch, false, chunkSize);
            EXPECT_TRUE(result.done) << sketch;
            EXPECT_EQ(result.page, page) << sketch << " in chunks of " << chunkSize;
        }
    }
}

TEST(PageDecoder, StopsAtTheFirstOtherLineUnlessSkipping) {
    const std::string sketch =
        "String html;\n"
        "\thtml += \"a\\n\";\n"
        "\n"
        "\thtml += \"" + std::string(20000, 'x') + "\\n\";\n"
        "\thtml += \"b\\n\";";
    for (const std::size_t chunkSize : kChunkSizes) {
        const DecodeResult stopped = Decode(sketch, false, chunkSize);
        EXPECT_FALSE(stopped.done);
        EXPECT_EQ(stopped.otherLine, 1u) << chunkSize;
        const DecodeResult skipped = Decode(sketch, true, chunkSize);
        EXPECT_TRUE(skipped.done);
        EXPECT_EQ(skipped.otherLine, 0u);
        EXPECT_EQ(skipped.page, "a\nb\n") << chunkSize;
    }
    EXPECT_EQ(Decode("\thtml += \"a\\n\";\n\n", false, 3).otherLine, 2u);
}

TEST(PageDecoder, ReportsAFailedWrite) {
    PageDecoder decoder([](std::string_view) { return false; }, false);
    decoder.Feed("\thtml += \"a\\n\";\n");
    EXPECT_FALSE(decoder.Finish());
    EXPECT_TRUE(decoder.WriteFailed());
}

}  // namespace
}  // namespace varnelle
