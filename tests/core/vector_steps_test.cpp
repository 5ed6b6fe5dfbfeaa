// Every kind of vector step this processor has writes the bytes that the
// plain loops write, wherever in a block the bytes that matter fall.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "vector_kinds.h"
#include "chunked_streams.h"
#include "line_converter.h"

namespace varnelle {
namespace {

// The bytes each snippet is made of are those the steps treat apart: the
// escaped ones in runs of every length, a pair cut by a block's end, the
// line stops, and a character of several bytes.
const char* const kSnippets[] = {
    "\"", "\\", "\\\\", "\\\\\\", "\\\"", "\"\"", "%", "%%", "%%%", "\\n", "\xE3\x80\x82", "\r", "\r\n",
    std::string_view("\0", 1).data(),
};

// One line for every place of the snippet from 0 to past two blocks of
// 64 bytes, and lines that end at every such place.
std::string PageAround(std::string_view snippet) {
    std::string page;
    for (std::size_t place = 0; place < 140; ++place) {
        page += std::string(place, 'x') + std::string(snippet) + std::string(place % 7, 'y') + "\n";
        page += std::string(place, 'z') + std::string(snippet) + "\n";
    }
    // Lines at and past the longest whole line, the snippet near their end.
    for (const std::size_t length : {kMaxEntry - 2, kMaxEntry - 1, kMaxEntry, kMaxEntry + 1, 2 * kMaxEntry + 5}) {
        page += std::string(length - 1, 'w') + std::string(snippet) + "\n";
    }
    return page;
}

// A sketch as an editor on Windows saves it.
std::string WithCrLf(const std::string& text) {
    std::string crLf;
    for (const char c : text) {
        crLf += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return crLf;
}

std::string SnippetBytes(const char* snippet) {
    return snippet[0] == '\0' ? std::string(1, '\0') : std::string(snippet);
}

TEST(VectorSteps, ConvertAndDecodeAsThePlainLoopsDo) {
    for (const char* const snippet : kSnippets) {
        const std::string page = PageAround(SnippetBytes(snippet));
        for (const ConvertMode mode : {kConvertString, kConvertChar}) {
            std::string plainStatements;
            std::optional<std::string> plainPage;
            {
                test::VectorKindLimit plain(vector::Kind::kPlain);
                plainStatements = test::ConvertInChunks(page, mode, 1 << 20);
                plainPage = test::DecodeInChunks(plainStatements, 1 << 20);
            }
            ASSERT_TRUE(plainPage.has_value());
            for (const vector::Kind kind : test::AvailableVectorKinds()) {
                SCOPED_TRACE(testing::Message() << test::NameOf(kind) << ", snippet "
                                                << testing::PrintToString(SnippetBytes(snippet)) << ", style "
                                                << mode);
                test::VectorKindLimit limit(kind);
                for (const std::size_t blockSize : {std::size_t{1} << 20, std::size_t{4097}}) {
                    EXPECT_EQ(test::ConvertInChunks(page, mode, blockSize), plainStatements);
                    EXPECT_EQ(test::DecodeInChunks(plainStatements, blockSize), plainPage);
                    EXPECT_EQ(test::DecodeInChunks(WithCrLf(plainStatements), blockSize), plainPage);
                }
            }
        }
    }
}

// A chunk may end anywhere in a block, a pair's first byte among them:
// every kind then reads nothing past it.
TEST(VectorSteps, DecodeChunksThatEndAnywhere) {
    for (const char* const snippet : {"\\", "\"", "%"}) {
        const std::string page = PageAround(snippet);
        const std::string statements = test::ConvertInChunks(page, kConvertChar, 1 << 20);
        const std::optional<std::string> expected = test::DecodeInChunks(statements, 1 << 20);
        for (const vector::Kind kind : test::AvailableVectorKinds()) {
            test::VectorKindLimit limit(kind);
            for (std::size_t blockSize = 57; blockSize <= 200; ++blockSize) {
                ASSERT_EQ(test::DecodeInChunks(statements, blockSize), expected)
                    << test::NameOf(kind) << ", " << snippet << ", blocks of " << blockSize;
            }
        }
    }
}

// A chunk may end anywhere in a line, between a CR and its LF among
// others: every kind then leaves the CR to the caller, as the LF may
// follow.
TEST(VectorSteps, ConvertChunksThatEndAnywhere) {
    const std::string page = WithCrLf(PageAround("\"")) + "a\rb\r\rc\r\n";
    const std::string expected = test::ConvertInChunks(page, kConvertString, 1 << 20);
    for (const vector::Kind kind : test::AvailableVectorKinds()) {
        test::VectorKindLimit limit(kind);
        for (std::size_t blockSize = 57; blockSize <= 200; ++blockSize) {
            ASSERT_EQ(test::ConvertInChunks(page, kConvertString, blockSize), expected)
                << test::NameOf(kind) << ", blocks of " << blockSize;
        }
    }
}

// A text that ends in a backslash escaped and an n ends in those two
// bytes, not a line feed, whatever comes before.
TEST(VectorSteps, TakeAnEscapedBackslashBeforeAnNAsItIs) {
    for (std::size_t place = 0; place < 140; ++place) {
        const std::string text = std::string(place, 'x');
        const std::string sketch = "\thtml += \"" + text + "\\\\n\";\n\thtml += \"" + text + "\\\\\\n\";\n" +
                                   "\thtml += \"" + std::string(100, 'y') + "\\n\";\n";
        for (const vector::Kind kind : test::AvailableVectorKinds()) {
            test::VectorKindLimit limit(kind);
            EXPECT_EQ(test::DecodeInChunks(sketch, 1 << 20), text + "\\n" + text + "\\\n" + std::string(100, 'y') + "\n")
                << test::NameOf(kind) << ", at " << place;
        }
    }
}

// Follows the line tried, so that the steps have room to read ahead.
const std::string kLongStatement = "\thtml += \"" + std::string(100, 'y') + "\\n\";\n";

// Quoted texts that no statement line holds, each placed anywhere in a
// block and last before the closing quote: every kind of step leaves them
// to the caller, which refuses them. An odd run of backslashes escapes the
// closing quote.
TEST(VectorSteps, LeaveEveryTextThatIsNoStatementToTheCaller) {
    const std::string kBadTexts[] = {
        "\\x", "\\", "a\"b", "\\\\\\", "\\\\\\\\\\", "a\nb",
    };
    for (const std::string& bad : kBadTexts) {
        for (std::size_t place = 0; place < 140; ++place) {
            const std::string line = "\thtml += \"" + std::string(place, 'x') + bad + "\";\n";
            const std::string sketch = "\thtml += \"before\\n\";\n" + line + kLongStatement;
            for (const vector::Kind kind : test::AvailableVectorKinds()) {
                test::VectorKindLimit limit(kind);
                EXPECT_EQ(test::DecodeInChunks(sketch, 1 << 20), std::nullopt)
                    << test::NameOf(kind) << ", " << testing::PrintToString(line);
            }
        }
    }
    // A CR after the statement ends its line only before an LF.
    for (std::size_t place = 0; place < 140; ++place) {
        const std::string sketch =
            "\thtml += \"" + std::string(place, 'x') + "\\n\";\r\thtml += \"b\\n\";\n" + kLongStatement;
        for (const vector::Kind kind : test::AvailableVectorKinds()) {
            test::VectorKindLimit limit(kind);
            EXPECT_EQ(test::DecodeInChunks(sketch, 1 << 20), std::nullopt) << test::NameOf(kind) << ", at " << place;
        }
    }
    // A line whose prefix is not a frame's, its text and tail as they should be.
    for (std::size_t place = 0; place < 140; ++place) {
        const std::string sketch = "\thtml += \"before\\n\";\n\thtml -= \"" + std::string(place, 'x') + "\";\n" +
                                   kLongStatement;
        for (const vector::Kind kind : test::AvailableVectorKinds()) {
            test::VectorKindLimit limit(kind);
            EXPECT_EQ(test::DecodeInChunks(sketch, 1 << 20), std::nullopt) << test::NameOf(kind) << ", at " << place;
        }
    }
    // A single percent sign is a text only in the String style, wherever it is.
    for (std::size_t place = 0; place < 140; ++place) {
        const std::string text = std::string(place, 'x') + "%";
        for (const vector::Kind kind : test::AvailableVectorKinds()) {
            test::VectorKindLimit limit(kind);
            for (const std::string& charText : {text, text + "y"}) {
                EXPECT_EQ(test::DecodeInChunks(
                              "\tsprintf( b,\"" + charText + "\");\tp = strcat( p, b);\n" + kLongStatement, 1 << 20),
                          std::nullopt)
                    << test::NameOf(kind) << ", " << charText;
            }
            EXPECT_EQ(test::DecodeInChunks("\thtml += \"" + text + "\";\n" + kLongStatement, 1 << 20),
                      text + std::string(100, 'y') + "\n")
                << test::NameOf(kind) << ", at " << place;
        }
    }
}

// Every room promise holds for every kind: an entry of any length, its
// bytes escaped or not, is written within ConvertedLineBound.
TEST(VectorSteps, WriteEachLineWithinItsBound) {
    constexpr char kGuard = 0x5A;
    constexpr std::size_t kGuardSize = 64;
    const std::string kFillers[] = {"x", "\\", "\"", "%", "x%\"y\\z"};
    for (const vector::Kind kind : test::AvailableVectorKinds()) {
        test::VectorKindLimit limit(kind);
        for (const std::string& filler : kFillers) {
            for (std::size_t size = 0; size <= 100; ++size) {
                std::string entry;
                for (std::size_t i = 0; i < size; ++i) {
                    entry += filler[i % filler.size()];
                }
                for (const ConvertMode mode : {kConvertString, kConvertChar}) {
                    const std::size_t bound = ConvertedLineBound(size);
                    std::string room(bound + kGuardSize, kGuard);
                    const char* const end = WriteConvertedLine(room.data(), entry, mode, true);
                    ASSERT_LE(end, room.data() + bound);
                    EXPECT_EQ(room.substr(bound), std::string(kGuardSize, kGuard))
                        << test::NameOf(kind) << ", " << size << " bytes of " << filler << ", style " << mode;
                }
            }
        }
    }
}

// The kinds these tests ran, in the test's output and its XML report.
TEST(VectorSteps, NameTheKindsTheyCover) {
    std::string names;
    for (const vector::Kind kind : test::AvailableVectorKinds()) {
        names += names.empty() ? "" : " ";
        names += test::NameOf(kind);
    }
    RecordProperty("vector_kinds", names);
    std::printf("vector kinds covered: %s\n", names.c_str());
    EXPECT_EQ(test::AvailableVectorKinds().back(), vector::BestKind());
}

}  // namespace
}  // namespace varnelle
