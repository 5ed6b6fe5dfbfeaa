#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>
#include <vector>

#include "source_reader.h"
#include "source_text.h"
#include "temp_folder.h"

namespace varnelle {
namespace {

using test::ReadSourceText;
using test::TempFolder;

std::string Repeat(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// The reading rules themselves are the splitter's, tested there; these
// cases show that a file on disk goes through them whole, in any read block.
TEST(ReadSourceLines, ReadsTheFileWithTheReadingRulesInAnyReadBlock) {
    using namespace std::string_literals;
    TempFolder folder;
    const std::string line5000 = Repeat("x", 5000);
    const std::string bytes = "ab\r\ncd\ref\0g\n"s + line5000 + "\r\n\xE3\x80\x82\x1A" "lost\n";
    const LineList lines{"ab", "cd", "efg", line5000.substr(0, 4095), line5000.substr(4095), "\xE3\x80\x82"};
    const std::vector<bool> endsLine{true, true, true, false, true, true};
    const std::optional<SourcePage> page = ReadSourceLines(folder.Write("page.html", bytes));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->lines, lines);
    EXPECT_EQ(page->endsLine, endsLine);
    EXPECT_TRUE(page->isUtf8);
    for (const std::size_t blockSize : {1, 2, 3, 7, 4095, 4096, 4097, 131072}) {
        const SourcePage inBlocks = ReadSourceText(bytes, blockSize);
        EXPECT_EQ(inBlocks.lines, lines) << "block of " << blockSize;
        EXPECT_EQ(inBlocks.endsLine, endsLine) << "block of " << blockSize;
        EXPECT_TRUE(inBlocks.isUtf8) << "block of " << blockSize;
    }
}

// A file that opens but whose bytes cannot be read gives no page, as one
// that cannot be opened does: what came before the error is not the page.
TEST(ReadSourceLines, AReadErrorGivesNoPage) {
#if defined(_WIN32)
    // Wine does not hold reads to another handle's lock; there the Linux
    // file below, through drive Z:, stands in for the locked one.
    if (::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version")) {
        EXPECT_FALSE(ReadSourceLines("Z:\\proc\\self\\mem").has_value());
        return;
    }
    // Bytes another handle has locked cannot be read through ours.
    TempFolder folder;
    const std::string path = folder.Write("locked.html", "<p>one</p>\n<p>two</p>\n");
    HANDLE hLocker = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hLocker);
    ASSERT_TRUE(::LockFile(hLocker, 0, 0, 1024, 0));
    EXPECT_FALSE(ReadSourceLines(path).has_value());
    ::UnlockFile(hLocker, 0, 0, 1024, 0);
    ::CloseHandle(hLocker);
    EXPECT_TRUE(ReadSourceLines(path).has_value());
#elif defined(__linux__)
    // The process's own memory opens as a file, and its first page, never
    // mapped, cannot be read.
    EXPECT_FALSE(ReadSourceLines("/proc/self/mem").has_value());
#else
    GTEST_SKIP() << "no file here that opens and cannot be read";
#endif
}

TEST(ReadSourceLines, TellsAUtf8PageFromAnAnsiOne) {
    TempFolder folder;
    const std::pair<std::string, bool> cases[] = {
        {"<p>\xE6\xB8\xA9\xE5\xBA\xA6\xE3\x80\x82</p>\n", true},
        {"<p>\x89\xB7\x93\x78\x81\x42</p>\n", false},  // Shift_JIS
        {"<p>ascii</p>\n", false},
        {"\xEF\xBB\xBF", true},
        // A line end inside a character makes the text invalid, though the
        // entries alone would join into a valid one.
        {"\xE3\x80\n\x82\n", false},
        {"", false},
    };
    for (const auto& [bytes, isUtf8] : cases) {
        const std::optional<SourcePage> page = ReadSourceLines(folder.Write("page.html", bytes));
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->isUtf8, isUtf8) << testing::PrintToString(bytes);
        EXPECT_EQ(ReadSourceText(bytes).isUtf8, isUtf8) << testing::PrintToString(bytes);
    }
}

// A character cut by the end of a full piece is still one character of
// the page's text.
TEST(ReadSourceLines, AUtf8CharacterAcrossTwoPiecesKeepsThePageUtf8) {
    const std::string line = Repeat("x", 4094) + "\xE3\x81\x99\n";
    const SourcePage page = ReadSourceText(line);
    ASSERT_EQ(page.lines.size(), 2U);
    EXPECT_EQ(page.lines[0].back(), '\xE3');
    EXPECT_TRUE(page.isUtf8);
}

TEST(ReadSourceLines, ReadsAFileBiggerThanItsReadBlocks) {
    TempFolder folder;
    const std::size_t count = 400000;
    const std::string path = folder.Write("page.html", Repeat("x\r\n", count) + Repeat("yz\r", count));
    const std::optional<SourcePage> page = ReadSourceLines(path);
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->lines.size(), 2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(page->lines[i], "x") << "entry " << i;
        ASSERT_EQ(page->lines[count + i], "yz") << "entry " << count + i;
    }
    EXPECT_EQ(page->endsLine, std::vector<bool>(2 * count, true));
}

TEST(ReadSourceLines, GivesNoPageWhenTheFileCannotBeOpened) {
    TempFolder folder;
    EXPECT_FALSE(ReadSourceLines(folder.PathOf("missing.html")).has_value());
    EXPECT_FALSE(ReadSourceLines("").has_value());
    EXPECT_FALSE(ReadSourceLines(folder.Path()).has_value());
}

TEST(ReadSourceLines, AnEmptyFileIsAnEmptyPage) {
    TempFolder folder;
    const std::optional<SourcePage> page = ReadSourceLines(folder.Write("page.html", ""));
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->lines.empty());
    EXPECT_TRUE(page->endsLine.empty());
    EXPECT_FALSE(page->isUtf8);
}

TEST(ReadSourceLines, HandsOnTheEntriesInFileOrder) {
    using namespace std::string_literals;
    TempFolder folder;
    const std::optional<SourcePage> page = ReadSourceLines(folder.Write("page.html", "ab\r\n\rcd\0x\nef"s));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->lines, (LineList{"ab", "", "cdx", "ef"}));
    EXPECT_EQ(page->endsLine, (std::vector<bool>{true, true, true, true}));
}

}  // namespace
}  // namespace varnelle
