#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source_reader.h"
#include "temp_folder.h"

namespace varnelle {
namespace {

using test::TempFolder;

struct ReadCase {
    const char* name;
    std::string bytes;
    LineList entries;
    CodePage codePage = CodePage::SingleByte();
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Repeat(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

std::string Letters(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

std::vector<ReadCase> ReadCases() {
    using namespace std::string_literals;
    const std::string line4094 = Letters(4094);
    const std::string line4095 = Letters(4095);
    const std::string line4096 = Letters(4096);
    return {
        {"EmptyFile", "", {}},
        {"LfLines", "ab\ncd\n", {"ab", "cd"}},
        {"CrLfLines", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"EmptyLinesAndLastLineWithoutLf", "\nab\n\n\ncd", {"", "ab", "", "", "cd"}},
        {"CrOnlyLineEndsAreOneLine", "ab\rcd\ref\r", {"ab"}},
        {"MidLineCrDropsTheRestOfTheLine", "ab\rcd\nef\n", {"ab", "ef"}},
        {"CrBeforeCrLfStaysACr", "ab\r\r\ncd\n", {"ab", "cd"}},
        {"LoneCrAtTheEnd", "ab\r", {"ab"}},
        {"NulMidLine", "ab\0cd\nef\n"s, {"ab", "ef"}},
        {"NulFirstByte", "\0ab\ncd\n"s, {"", "cd"}},
        {"CtrlZEndsTheData", "ab\ncd\x1A" "ef\ngh\n", {"ab", "cd"}},
        {"CtrlZAtLineStart", "ab\n\x1A" "cd\n", {"ab"}},
        {"CrBeforeCtrlZ", "ab\r\x1A\n", {"ab"}},
        {"Utf8ByteOrderMarkStays", "\xEF\xBB\xBFhtml\n", {"\xEF\xBB\xBFhtml"}},
        {"HighBytesAndTabsStay", "\t\x80\xFF\t%\x7F\n", {"\t\x80\xFF\t%\x7F"}},
        {"Piece4094WithLf", line4094 + "\nz\n", {line4094, "z"}},
        {"Piece4095WithLf", line4095 + "\nz\n", {line4095, "", "z"}},
        {"Piece4096WithLf", line4096 + "\nz\n", {line4095, line4096.substr(4095), "z"}},
        {"Piece4094WithCrLf", line4094 + "\r\nz\r\n", {line4094, "z"}},
        {"Piece4095WithCrLf", line4095 + "\r\nz\r\n", {line4095, "", "z"}},
        {"Piece4096WithCrLf", line4096 + "\r\nz\r\n", {line4095, line4096.substr(4095), "z"}},
        // 500 times "abcdefghi" CR: the second piece starts at byte 4095.
        {"LongCrOnlyFileGivesOneEntryAPiece", Repeat("abcdefghi\r", 500), {"abcdefghi", "fghi"}},
        {"LeadByteBeforeLfKeepsTheLf", "ab\x82\ncd\n", {"ab\x82\n", "cd"}, CodePage::ShiftJis()},
        {"LeadByteBeforeCrLfKeepsTheLf", "ab\x82\r\ncd\r\n", {"ab\x82\n", "cd"}, CodePage::ShiftJis()},
        {"SecondByteCrIsNoLineEnd", "\x82\rx\n", {"\x82\rx"}, CodePage::ShiftJis()},
        {"SecondByteBackslash", "\x95\x5C\n", {"\x95\x5C"}, CodePage::ShiftJis()},
        {"LeadByteLast", "ab\x82", {"ab\x82"}, CodePage::ShiftJis()},
        {"LeadByteBeforeLfInSingleByte", "ab\x82\ncd\n", {"ab\x82", "cd"}},
    };
}

class ReadSourceLinesTest : public testing::TestWithParam<ReadCase> {
protected:
    TempFolder folder_;
};

TEST_P(ReadSourceLinesTest, GivesTheEntries) {
    const ReadCase& c = GetParam();
    const std::string path = folder_.Write("page.html", c.bytes);
    const std::optional<LineList> lines = ReadSourceLines(path, c.codePage);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.entries);
}

// Tiny blocks split CR LF pairs and pieces across reads everywhere.
TEST_P(ReadSourceLinesTest, GivesTheSameEntriesForAnyReadBlock) {
    const ReadCase& c = GetParam();
    const std::string path = folder_.Write("page.html", c.bytes);
    const std::size_t blockSizes[] = {2, 3, 4, 7, 4095, 4096, 4097};
    for (const std::size_t blockSize : blockSizes) {
        const std::optional<LineList> lines = ReadSourceLines(path, c.codePage, blockSize);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(*lines, c.entries) << "block of " << blockSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReadSourceLinesTest, testing::ValuesIn(ReadCases()),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(ReadSourceLines, CrLfSplitByTheReadBlockIsOneLineEnd) {
    TempFolder folder;
    // The first block of four bytes ends with the CR.
    const std::string path = folder.Write("page.html", "abc\r\ndef\r\n");
    EXPECT_EQ(ReadSourceLines(path, CodePage::SingleByte(), 4), (LineList{"abc", "def"}));
}

TEST(ReadSourceLines, ReadsAFileBiggerThanItsReadBlocks) {
    TempFolder folder;
    const std::size_t count = 400000;
    const std::string path = folder.Write("page.html", Repeat("x\r\n", count) + Repeat("yz\r\n", count));
    const std::optional<LineList> lines = ReadSourceLines(path, CodePage::SingleByte());
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ((*lines)[i], "x") << "entry " << i;
        ASSERT_EQ((*lines)[count + i], "yz") << "entry " << count + i;
    }
}

TEST(ReadSourceLines, GivesNoListWhenTheFileCannotBeOpened) {
    TempFolder folder;
    EXPECT_FALSE(ReadSourceLines(folder.PathOf("missing.html")).has_value());
    EXPECT_FALSE(ReadSourceLines("").has_value());
    EXPECT_FALSE(ReadSourceLines(folder.Path()).has_value());
    EXPECT_FALSE(ForEachSourceLine(folder.Path(), CodePage::SingleByte(), [](std::string_view) {}));
}

TEST(ForEachSourceLine, HandsOnTheEntriesInFileOrder) {
    using namespace std::string_literals;
    TempFolder folder;
    const std::string path = folder.Write("page.html", "ab\r\n\ncd\0x\nef"s);
    LineList entries;
    EXPECT_TRUE(ForEachSourceLine(path, CodePage::SingleByte(),
                                  [&entries](std::string_view entry) { entries.emplace_back(entry); }));
    EXPECT_EQ(entries, (LineList{"ab", "", "cd", "ef"}));
}

}  // namespace
}  // namespace varnelle
