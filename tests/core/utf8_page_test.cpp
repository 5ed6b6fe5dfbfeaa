/*
 * Checks UTF-8 page detection on whole pages, and on the same pages fed one byte at a time into
 * Utf8PageDetector, which must give the same answer although every multi-byte character is then
 * split across calls. The cases expect pure ASCII and empty pages to count as not UTF-8. They
 * expect any invalid sequence to rule UTF-8 out, unless a complete byte order mark at the very
 * start decides on its own. It also checks how many bytes of a cut character end a text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "utf8_page.h"

namespace varnelle {
namespace {

struct DetectCase {
    const char* name;
    std::string text;
    bool isUtf8;
};

// gtest finds this overload, so a failing case prints only its name instead of its bytes.
void PrintTo(const DetectCase& c, std::ostream* os) {
    *os << c.name;
}

class IsUtf8PageTest : public testing::TestWithParam<DetectCase> {};

TEST_P(IsUtf8PageTest, TellsAUtf8Page) {
    EXPECT_EQ(IsUtf8Page(GetParam().text), GetParam().isUtf8);
}

// Fed a byte at a time, every character is cut across feeds.
TEST_P(IsUtf8PageTest, TellsTheSameFedInPieces) {
    Utf8PageDetector detector;
    // Each byte goes in as its own view, so the detector must carry an incomplete sequence over
    // from one Feed to the next.
    for (const char byte : GetParam().text) {
        detector.Feed(std::string_view(&byte, 1));
    }
    EXPECT_EQ(detector.IsUtf8Page(), GetParam().isUtf8);
}

// The last argument names each generated test after its case, so case names must be unique and
// valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Pages, IsUtf8PageTest,
    testing::Values(
        DetectCase{"Empty", "", false},
        DetectCase{"PureAscii", "<p class=\"a\">100%</p>\n", false},
        DetectCase{"Japanese", "<p>\xE6\xB8\xA9\xE5\xBA\xA6\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82</p>\n", true},
        DetectCase{"TwoAndFourByteCharacters", "\xC3\xA9 \xF0\x9F\x98\x80", true},
        DetectCase{"LargestCharacters", "\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF", true},
        DetectCase{"ShiftJisJapanese", "<p>\x89\xB7\x93\x78\x82\xC5\x82\xB7\x81\x42</p>\n", false},
        DetectCase{"ShiftJisWithBackslashSecondByte", "\x95\x5C\x8E\xA6", false},
        DetectCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", true},
        DetectCase{"ByteOrderMarkBeforeAscii", "\xEF\xBB\xBF<html>", true},
        DetectCase{"ByteOrderMarkBeforeInvalidText", "\xEF\xBB\xBF\x82\xA0", true},
        DetectCase{"ByteOrderMarkNotAtTheStart", "a\xEF\xBB\xBF\x82", false},
        DetectCase{"CutByteOrderMark", "\xEF\xBB", false},
        DetectCase{"OverlongSlash", "\xC0\xAF", false},
        DetectCase{"OverlongTwoBytes", "\xC1\xBF", false},
        DetectCase{"OverlongThreeBytes", "\xE0\x9F\xBF", false},
        DetectCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", false},
        DetectCase{"HighSurrogate", "\xED\xA0\x80", false},
        DetectCase{"LowSurrogate", "\xED\xBF\xBF", false},
        DetectCase{"LastBeforeSurrogates", "\xED\x9F\xBF", true},
        DetectCase{"AboveU10FFFF", "\xF4\x90\x80\x80", false},
        DetectCase{"LeadByteF5", "\xF5\x80\x80\x80", false},
        DetectCase{"ByteFF", "a\xFF", false},
        DetectCase{"LoneContinuationByte", "a\x80", false},
        DetectCase{"TruncatedAtTheEnd", "\xE3\x80", false},
        DetectCase{"TruncatedBeforeAscii", "\xE3\x80" "a", false},
        DetectCase{"TruncatedBeforeLineFeed", "\xE3\x80\n\x82", false},
        DetectCase{"TooManyContinuations", "\xC3\xA9\xA9", false}),
    [](const testing::TestParamInfo<DetectCase>& info) { return info.param.name; });

// Each count is how many bytes of a started multi-byte character end the text: "a\xF0\x9F\x98"
// holds three of a four-byte character and gives 3, while a finished character or plain ASCII
// gives 0.
TEST(CutUtf8CharacterLength, CountsTheBytesOfACharacterCutAtTheEnd) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"abc", 0},
        {"a\xE3\x81\x99", 0},
        {"a\xE3", 1},
        {"a\xE3\x81", 2},
        {"a\xF0\x9F\x98", 3},
        {"a\xC3", 1},
        {"a\xC3\xA9", 0},
    };
    for (const auto& [bytes, length] : cases) {
        EXPECT_EQ(CutUtf8CharacterLength(bytes), length) << testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace varnelle
