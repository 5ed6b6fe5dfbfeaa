// The promise over generated pages: the statements of all entries, run in a
// sketch or decoded, rebuild the file's text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vector_kinds.h"
#include "chunked_streams.h"
#include "clipboard_export.h"
#include "line_converter.h"
#include "page_rebuild.h"
#include "source_line_splitter.h"
#include "source_reader.h"
#include "source_text.h"

namespace varnelle {
namespace {

enum class Flavour { kShiftJis, kUtf8 };

// Builds random pages of the bytes that break converters: quotes,
// backslashes, percent signs, every kind of line end, NUL, 0x1A, long lines
// and the characters of both encodings that end in a byte a scan by
// characters might misread.
class PageGenerator {
public:
    PageGenerator(Flavour flavour, unsigned seed) : flavour_(flavour), random_(seed) {}

    std::string Page() {
        std::string page;
        const int parts = Below(60);
        for (int i = 0; i < parts; ++i) {
            page += Part();
        }
        return page;
    }

private:
    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    std::string Part() {
        static const char* const kShared[] = {
            "a", "<p class=\"x\">", "\"", "\\", "\\\"", "%", "%%", "%d", "\t", "\r", "\n", "\r\n", "\n\r",
            "x", "\\n", "'", "?" "?=",
        };
        static const char* const kShiftJis[] = {"\x95\x5C", "\x83\x5C", "\x82\xA0", "\x89\xB7\x93\x78",
                                                 "\x82\n", "\x82\r", "\x82\r\n", "\x81"};
        static const char* const kUtf8[] = {"\xE3\x80\x82", "\xE3\x81\x99", "\xE3\x81\x9F",
                                            "\xE6\xB8\xA9\xE5\xBA\xA6", "\xE3\x80\x82\n", "\xE3\x81\x99\r"};
        const int pick = Below(100);
        if (pick == 0) {
            return "\x1A";
        }
        if (pick == 1) {
            return std::string(1, '\0');
        }
        if (pick < 5) {
            return LongLine();
        }
        if (pick < 35) {
            return flavour_ == Flavour::kUtf8 ? kUtf8[Below(std::size(kUtf8))]
                                              : kShiftJis[Below(std::size(kShiftJis))];
        }
        return kShared[Below(std::size(kShared))];
    }

    // 4094 to 10,000 bytes of script-like text with a few of the hard bytes.
    std::string LongLine() {
        const int length = 4094 + Below(10000 - 4094 + 1);
        std::string line;
        while (static_cast<int>(line.size()) < length) {
            const int pick = Below(40);
            const std::string part = pick == 0 ? "\"s\\\"q\"" : pick == 1 ? "%" : pick == 2 ? Character() : "v=1;";
            // Whole characters only, so that the line stays valid text.
            line += static_cast<int>(line.size() + part.size()) <= length ? part : "v";
        }
        static const char* const kEnds[] = {"\n", "\r\n", "\r", ""};  // none: the next part runs on
        return line + kEnds[Below(std::size(kEnds))];
    }

    const char* Character() const { return flavour_ == Flavour::kUtf8 ? "\xE3\x80\x82" : "\x95\x5C"; }

    Flavour flavour_;
    std::mt19937 random_;
};

void ExpectThePromise(const std::string& bytes, std::mt19937& random) {
    const SourcePage page = test::ReadSourceText(bytes);
    ASSERT_EQ(page.lines.size(), page.endsLine.size());
    for (const std::string& entry : page.lines) {
        ASSERT_LE(entry.size(), kMaxEntry);
    }
    const std::string expected = test::ExpectedRebuild(bytes);
    for (const int mode : {kConvertString, kConvertChar}) {
        EXPECT_EQ(test::RebuildFromStatements(ConvertLines(page.lines, page.endsLine, mode), mode), expected)
            << "style " << mode;
    }

    // Any chunking gives the same entries.
    const std::size_t blockSize = std::uniform_int_distribution<std::size_t>(1, 5000)(random);
    LineList lines;
    std::vector<bool> endsLine;
    SourceLineSplitter splitter([&](std::string_view entry, bool ends) {
        lines.emplace_back(entry);
        endsLine.push_back(ends);
    });
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        splitter.Feed(std::string_view(bytes).substr(at, blockSize));
    }
    splitter.Finish();
    EXPECT_EQ(lines, page.lines) << "blocks of " << blockSize;
    EXPECT_EQ(endsLine, page.endsLine) << "blocks of " << blockSize;

    // Streamed, the statements are what copying all lines gives, and decoding
    // them gives the rebuilt text.
    for (const int mode : {kConvertString, kConvertChar}) {
        const std::string statements = test::ConvertInChunks(bytes, mode, blockSize);
        EXPECT_EQ(statements, JoinSelectedLines(ConvertLines(page.lines, page.endsLine, mode),
                                                std::vector<bool>(page.lines.size(), true)))
            << "style " << mode << ", blocks of " << blockSize;
        EXPECT_EQ(test::DecodeInChunks(statements, blockSize), expected) << "style " << mode;
    }

    // The progmem style holds the same text, however the page is chunked.
    const std::string definition = test::ConvertInChunks(bytes, kConvertProgmem, blockSize);
    EXPECT_EQ(definition, test::ConvertInChunks(bytes, kConvertProgmem, bytes.size() + 1)) << "blocks of " << blockSize;
    EXPECT_EQ(test::RebuildFromProgmem(definition), expected);
    EXPECT_EQ(test::DecodeInChunks(definition, blockSize), expected);

    // Converting what the list shows again: the converted lines are whole lines.
    const LineList converted = ConvertLines(page.lines, page.endsLine, kConvertString);
    std::string shown;
    for (const std::string& line : converted) {
        shown += line + "\n";
    }
    EXPECT_EQ(test::RebuildFromStatements(ConvertLines(converted, kConvertString), kConvertString), shown);
}

bool HoldsHighByte(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

class PagePropertyTest : public testing::TestWithParam<Flavour> {};

// With every kind of vector step this processor has, the plain loops among them.
TEST_P(PagePropertyTest, StatementsRebuildTheFileText) {
    std::mt19937 random(7);
    for (unsigned seed = 1; seed <= 400; ++seed) {
        const std::string bytes = PageGenerator(GetParam(), seed).Page();
        for (const vector::Kind kind : test::AvailableVectorKinds()) {
            SCOPED_TRACE(testing::Message() << "page of seed " << seed << ", " << test::NameOf(kind) << " steps");
            test::VectorKindLimit limit(kind);
            ExpectThePromise(bytes, random);
            if (HasFailure()) {
                return;
            }
        }
    }
}

// Shift_JIS pages are generated with characters whose lead byte can never
// start a UTF-8 character.
TEST_P(PagePropertyTest, PagesAreUtf8ExactlyWhenWrittenInUtf8) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        const std::string bytes = PageGenerator(GetParam(), seed).Page();
        const bool holdsHighByte = HoldsHighByte(test::ExpectedRebuild(bytes));
        const bool expected = GetParam() == Flavour::kUtf8 && holdsHighByte;
        EXPECT_EQ(test::ReadSourceText(bytes).isUtf8, expected) << "page of seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Flavours, PagePropertyTest, testing::Values(Flavour::kShiftJis, Flavour::kUtf8),
                         [](const testing::TestParamInfo<Flavour>& info) {
                             return info.param == Flavour::kUtf8 ? "Utf8" : "ShiftJis";
                         });

TEST(PageRebuild, AnEmptyFileRebuildsToNothing) {
    EXPECT_EQ(test::ExpectedRebuild(""), "");
    EXPECT_EQ(test::ExpectedRebuild(std::string(1, '\0')), "");
    EXPECT_TRUE(test::ReadSourceText("").lines.empty());
    EXPECT_EQ(test::RebuildFromStatements({}, kConvertChar), "");
}

}  // namespace
}  // namespace varnelle
