/*
 * Tests PageDecoder, which reads a sketch's statement lines fed in chunks, writes the text of each
 * line's literal through a callback and reports where it stopped. The Decode helper feeds chunks,
 * stops feeding once Feed returns false, and calls Finish only if every Feed succeeded. Each case
 * runs over several chunk sizes, so no result may depend on where a chunk splits the sketch. The
 * skipOther flag chooses whether a line that is not a statement stops decoding or is passed over.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "line_converter.h"
#include "page_decoder.h"

namespace varnelle {
namespace {

struct DecodeResult {
    std::string page;
    // As these tests show, the 1-based number of the first line that is not a statement, or 0 when
    // such lines were skipped.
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
    // Once Feed returns false, no further chunk is fed.
    for (std::size_t at = 0; going && at < sketch.size(); at += chunkSize) {
        going = decoder.Feed(sketch.substr(at, chunkSize));
    }
    // Finish runs only when every Feed succeeded, so done is false as soon as any Feed fails.
    const bool done = going && decoder.Finish();
    return {page, decoder.OtherLine(), done};
}

// A size of 1 splits every escape and opening. 4096 splits the 20000-byte line below, and 1 << 20
// feeds every sketch here whole.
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

// As an editor's auto-format leaves a sketch: statements indented with
// spaces, a blank after one; and a statement of the longest kind, blanks
// around it far past that length, split anywhere.
TEST(PageDecoder, LeavesBlanksAroundAStatementAside) {
    // A line of kMaxEntry quotes in the char style converts to a statement of the longest length,
    // as the assert checks.
    const std::string longest = ConvertLines({std::string(kMaxEntry, '"')}, kConvertChar)[0];
    ASSERT_EQ(longest.size(), kLongestStatement);
    const std::pair<std::string, std::string> cases[] = {
        {"void setup() {\n"
         "  html += \"a\\n\";\n"
         "  sprintf( b,\"%%\\n\");\tp = strcat( p, b); \n"
         "    html += \"b\\n\";\t \r\n"
         "}\n",
         "a\n%\nb\n"},
        {std::string(5000, ' ') + longest + std::string(5000, ' ') + "\r\n" + longest.substr(1) + "\t",
         std::string(kMaxEntry, '"') + "\n" + std::string(kMaxEntry, '"') + "\n"},
    };
    for (const auto& [sketch, page] : cases) {
        for (const std::size_t chunkSize : kChunkSizes) {
            const DecodeResult result = Decode(sketch, true, chunkSize);
            EXPECT_TRUE(result.done);
            EXPECT_EQ(result.page, page) << sketch << " in chunks of " << chunkSize;
        }
    }
    // Blanks aside, a line one byte longer than the longest statement is
    // too long, in whatever chunks.
    const std::string opening = longest.substr(1, 12);  // without its tab
    // The opening is the 12 bytes after the tab, so inserting bytes between opening and rest
    // lengthens the literal.
    const std::string rest = longest.substr(13);
    for (const std::size_t chunkSize : kChunkSizes) {
        // With one byte inserted, the line without its tab is exactly kLongestStatement bytes
        // long, so it is still read.
        EXPECT_EQ(Decode("  " + opening + "x" + rest + "  \n", false, chunkSize).page,
                  "x" + std::string(kMaxEntry, '"') + "\n")
            << chunkSize;
        EXPECT_EQ(Decode("  " + opening + "xy" + rest + "  \n", false, chunkSize).otherLine, 1u) << chunkSize;
    }
}

// An indented string literal after a progmem definition is not a line of
// the page: the definition ends with the literal that ends with ';'.
TEST(PageDecoder, ReadsAProgmemDefinitionFromItsHeadToItsEnd) {
    const std::string sketch =
        "  \"before\\n\"\n"
        "const char page[] PROGMEM =\n"
        "  \"a\\n\"\n"
        "  // a comment inside\n"
        "  \"b\\n\"\n"
        "  \"\";\n"
        "const char* const names[] = {\n"
        "  \"one\",\n"
        "  \"two\"\n"
        "};\n";
    for (const std::size_t chunkSize : kChunkSizes) {
        // Only the literals between the PROGMEM head and the literal ending in ';' count. The
        // stray literal first, the comment, and the names array are all left out.
        EXPECT_EQ(Decode(sketch, true, chunkSize).page, "a\nb\n") << chunkSize;
    }
    EXPECT_EQ(Decode("  \"a\\n\"\n", false, 4096).otherLine, 1u);
}

TEST(PageDecoder, TellsWhenItFoundLinesButNoStatement) {
    // True means lines were read but none held a statement. An empty sketch gives false, and so
    // does a definition whose only literal is empty.
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"\thtml += \"a\\n\";\n", false},
        {"const char page[] PROGMEM =\n  \"\";\n", false},
        {"void setup() {}\n", true},
        {"\n", true},
        {"  \"not in a definition\"\n", true},
    };
    for (const auto& [sketch, none] : cases) {
        PageDecoder decoder([](std::string_view) { return true; }, true);
        decoder.Feed(sketch);
        decoder.Finish();
        EXPECT_EQ(decoder.FoundNoStatement(), none) << sketch;
    }
}

TEST(PageDecoder, ReportsAFailedWrite) {
    // The writer always refuses, so Finish reports failure and WriteFailed tells why.
    PageDecoder decoder([](std::string_view) { return false; }, false);
    decoder.Feed("\thtml += \"a\\n\";\n");
    EXPECT_FALSE(decoder.Finish());
    EXPECT_TRUE(decoder.WriteFailed());
}

}  // namespace
}  // namespace varnelle
