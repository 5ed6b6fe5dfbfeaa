/*
 * Tests SourceFile: bytes come back raw and in blocks of one size, a second open replaces the
 * first file, and failed opens report an errno. ReadAll drains a file through FeedBlocks and
 * checks that no read failed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "source_file.h"
#include "temp_folder.h"

namespace varnelle {
namespace {

std::string ReadAll(SourceFile& file) {
    std::string text;
    FeedBlocks(file, [&text](std::string_view block) {
        text.append(block);
        return true;
    });
    EXPECT_FALSE(file.Failed());
    return text;
}

TEST(SourceFile, ReadsTheRawBytes) {
    using namespace std::string_literals;
    test::TempFolder folder;
    // The s suffix keeps the NUL. Without it the literal would stop at \0, losing the NUL, the
    // Ctrl-Z and the bytes after them that must come back raw.
    const std::string bytes = "a\r\nb\rc\0d\x1A" "e"s;
    SourceFile file;
    ASSERT_TRUE(file.Open(folder.Write("page.html", bytes)));
    EXPECT_EQ(ReadAll(file), bytes);
}

// Blocks of one size, whatever the file's: the last one holds the rest.
TEST(SourceFile, ReadsInBlocksOfOneSize) {
    test::TempFolder folder;
    // Two full blocks and 5 bytes more, so the third read shows a short last block and the fourth
    // an empty read at the end of the file.
    const std::string bytes(2 * kReadBlock + 5, 'x');
    SourceFile file;
    ASSERT_TRUE(file.Open(folder.Write("page.html", bytes)));
    EXPECT_EQ(file.ReadBlock().size(), kReadBlock);
    EXPECT_EQ(file.ReadBlock().size(), kReadBlock);
    EXPECT_EQ(file.ReadBlock().size(), 5u);
    EXPECT_TRUE(file.ReadBlock().empty());
    EXPECT_FALSE(file.Failed());
}

// The sanitizer build reports the first file if opening again leaks it.
TEST(SourceFile, OpeningAgainClosesTheFirstFile) {
    test::TempFolder folder;
    SourceFile file;
    ASSERT_TRUE(file.Open(folder.Write("first.html", "first")));
    ASSERT_TRUE(file.Open(folder.Write("second.html", "second")));
    EXPECT_EQ(ReadAll(file), "second");
    EXPECT_FALSE(file.Open(folder.PathOf("missing.html")));
    EXPECT_TRUE(file.ReadBlock().empty());
}

TEST(SourceFile, RefusesFoldersAndMissingFilesSayingWhy) {
    test::TempFolder folder;
    SourceFile file;
    EXPECT_FALSE(file.Open(folder.Path()));
    EXPECT_EQ(file.Error(), EISDIR);
    EXPECT_FALSE(file.Open(folder.PathOf("missing.html")));
    EXPECT_EQ(file.Error(), ENOENT);
    // An empty path fails as well; only Failed is checked here, so no particular errno is required
    // for it.
    EXPECT_FALSE(file.Open(""));
    EXPECT_TRUE(file.Failed());
}

}  // namespace
}  // namespace varnelle
