/*
 * Tests SourceLineSplitter against a table of inputs and the entries it must hand on. Each entry
 * is a line, or a piece of a long line with endsLine false when the line continues. Split feeds
 * the bytes in blocks and collects the entries. Each case is checked fed whole and in several
 * block sizes, so the result must not depend on where feeds cut. A last test shows that Ctrl-Z
 * stops the splitter for good.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "source_line_splitter.h"

namespace varnelle {
namespace {

struct Entry {
    std::string text;
    // Defaults to true, so cases can list a whole line by its text alone.
    bool endsLine = true;
    bool operator==(const Entry& other) const { return text == other.text && endsLine == other.endsLine; }
};

// Prints at most 40 bytes of the text and its size, so failures on the long-line cases stay
// readable.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << testing::PrintToString(e.text.size() > 40 ? e.text.substr(0, 40) + "..." : e.text) << " ("
        << e.text.size() << (e.endsLine ? " bytes, ends)" : " bytes, continues)");
}

using Entries = std::vector<Entry>;

// Feeds the bytes in blocks of blockSize; 0 feeds them whole.
Entries Split(const std::string& bytes, std::size_t blockSize = 0) {
    Entries entries;
    SourceLineSplitter splitter(
        [&entries](std::string_view entry, bool endsLine) { entries.push_back({std::string(entry), endsLine}); });
    // With blockSize 0 the whole input is one feed. The max with 1 keeps the step nonzero, so the
    // loop always advances; an empty input makes no feed and goes straight to Finish.
    const std::size_t step = blockSize ? blockSize : std::max<std::size_t>(bytes.size(), 1);
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        splitter.Feed(std::string_view(bytes).substr(at, step));
    }
    // Needed for a last line without a line end, which no feed can know is complete, as
    // LastLineWithoutLineEnd shows.
    splitter.Finish();
    return entries;
}

struct SplitCase {
    const char* name;
    std::string bytes;
    Entries entries;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Letters(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

std::string Repeat(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

std::vector<SplitCase> SplitCases() {
    using namespace std::string_literals;
    // Lengths around the 4095-byte piece. 4094 bytes fit in one entry; 4095 fill a piece that
    // continues, so the line end after it gives an extra empty entry.
    const std::string line4094 = Letters(4094);
    const std::string line4095 = Letters(4095);
    const std::string line4096 = Letters(4096);
    // 10,000 bytes come out as 4095, 4095 and 1810 bytes, the first two continuing.
    const std::string line10000 = Letters(10000);
    return {
        {"EmptyFile", "", {}},
        {"LfLines", "ab\ncd\n", {{"ab"}, {"cd"}}},
        {"CrLfLines", "ab\r\ncd\r\n", {{"ab"}, {"cd"}}},
        {"CrOnlyLines", "ab\rcd\ref\r", {{"ab"}, {"cd"}, {"ef"}}},
        {"EmptyLinesAndLastLineWithoutLineEnd", "\nab\n\n\r\rcd", {{""}, {"ab"}, {""}, {""}, {""}, {"cd"}}},
        {"MidLineCrEndsTheLineAndKeepsTheRest", "ab\rcd\nef\n", {{"ab"}, {"cd"}, {"ef"}}},
        {"CrBeforeCrLfIsTwoLineEnds", "ab\r\r\ncd\n", {{"ab"}, {""}, {"cd"}}},
        {"LfCrIsTwoLineEnds", "ab\n\rcd", {{"ab"}, {""}, {"cd"}}},
        {"LoneCrAtTheEnd", "ab\r", {{"ab"}}},
        {"NulIsDroppedAndTheLineKept", "ab\0cd\nef\n"s, {{"abcd"}, {"ef"}}},
        {"NulOnlyLineIsAnEmptyLine", "\0\nab"s, {{""}, {"ab"}}},
        {"NulAfterTheLastLineEndAddsNoLine", "ab\n\0\0"s, {{"ab"}}},
        {"NulBetweenCrAndLfLeavesTwoLineEnds", "a\r\0\nb"s, {{"a"}, {""}, {"b"}}},
        {"CtrlZEndsTheData", "ab\ncd\x1A" "ef\ngh\n", {{"ab"}, {"cd"}}},
        {"CtrlZAtLineStart", "ab\n\x1A" "cd\n", {{"ab"}}},
        {"CrBeforeCtrlZ", "ab\r\x1A\n", {{"ab"}}},
        {"Utf8ByteOrderMarkStays", "\xEF\xBB\xBFhtml\n", {{"\xEF\xBB\xBFhtml"}}},
        {"HighBytesAndTabsStay", "\t\x80\xFF\t%\x7F\n", {{"\t\x80\xFF\t%\x7F"}}},
        {"LeadByteBeforeLfEndsTheLine", "ab\x82\ncd\n", {{"ab\x82"}, {"cd"}}},
        {"LeadByteBeforeCrLfEndsTheLine", "ab\x82\r\ncd\r\n", {{"ab\x82"}, {"cd"}}},
        {"LeadByteBeforeCrEndsTheLine", "\x82\rx\n", {{"\x82"}, {"x"}}},
        {"SecondByteBackslashStays", "\x95\x5C\n", {{"\x95\x5C"}}},
        {"Utf8LinesEndingInLeadLikeBytes", "\xE3\x80\x82\n\xE3\x81\x99\r\n", {{"\xE3\x80\x82"}, {"\xE3\x81\x99"}}},
        {"Line4094", line4094 + "\nz\n", {{line4094}, {"z"}}},
        {"Line4095", line4095 + "\nz\n", {{line4095, false}, {""}, {"z"}}},
        {"Line4096", line4096 + "\nz\n", {{line4095, false}, {line4096.substr(4095)}, {"z"}}},
        {"Line4095WithCrLf", line4095 + "\r\nz\r\n", {{line4095, false}, {""}, {"z"}}},
        {"Line4096WithCr", line4096 + "\rz\r", {{line4095, false}, {line4096.substr(4095)}, {"z"}}},
        {"LongLineGivesPiecesThatContinue",
         line10000 + "\n",
         {{line10000.substr(0, 4095), false}, {line10000.substr(4095, 4095), false}, {line10000.substr(8190)}}},
        {"LastLineWithoutLineEnd", line4094, {{line4094}}},
        {"FullLastPieceWithoutLineEnd", line4095, {{line4095, false}, {""}}},
        {"TwoFullPiecesWithoutLineEnd", line4095 + line4095, {{line4095, false}, {line4095, false}, {""}}},
        {"FullPieceThenCtrlZ", line4095 + "\x1A" "more", {{line4095, false}, {""}}},
        {"NulsDoNotCountTowardsAPiece", line4094.substr(0, 2000) + "\0\0"s + line4094.substr(2000) + "\n",
         {{line4094}}},
        {"LongCrOnlyFileGivesEveryLine", Repeat("abcdefghi\r", 500), Entries(500, Entry{"abcdefghi"})},
    };
}

class SplitterTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitterTest, GivesTheEntries) {
    EXPECT_EQ(Split(GetParam().bytes), GetParam().entries);
}

// Small blocks split CR LF pairs, pieces and lines across feeds everywhere.
TEST_P(SplitterTest, GivesTheSameEntriesForAnyChunking) {
    // 4095, 4096 and 4097 put feed boundaries on and next to the piece limit.
    for (const std::size_t blockSize : {1, 2, 3, 7, 4095, 4096, 4097}) {
        EXPECT_EQ(Split(GetParam().bytes, blockSize), GetParam().entries) << "blocks of " << blockSize;
    }
}

// The name callback makes each case's name the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bytes, SplitterTest, testing::ValuesIn(SplitCases()),
                         [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(SourceLineSplitter, IgnoresEverythingFedAfterCtrlZ) {
    Entries entries;
    SourceLineSplitter splitter(
        [&entries](std::string_view entry, bool endsLine) { entries.push_back({std::string(entry), endsLine}); });
    // cd is left open across feeds, so Ctrl-Z in the next feed ends it as cde.
    splitter.Feed("ab\ncd");
    EXPECT_FALSE(splitter.Ended());
    splitter.Feed("e\x1A" "f\n");
    EXPECT_TRUE(splitter.Ended());
    // This feed after Ctrl-Z must add nothing. The entries end with cde, whose endsLine is true as
    // if Ctrl-Z were a line end.
    splitter.Feed("gh\n");
    splitter.Finish();
    EXPECT_EQ(entries, (Entries{{"ab"}, {"cde"}}));
}

}  // namespace
}  // namespace varnelle
