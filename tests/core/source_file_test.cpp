#include <gtest/gtest.h>

#include <string>

#include "source_file.h"
#include "temp_folder.h"

namespace varnelle {
namespace {

std::string ReadAll(SourceFile& file) {
    std::string text;
    char block[3];
    while (const std::size_t got = file.Read(block, sizeof block)) {
        text.append(block, got);
    }
    return text;
}

TEST(SourceFile, ReadsTheRawBytes) {
    using namespace std::string_literals;
    test::TempFolder folder;
    const std::string bytes = "a\r\nb\rc\0d\x1A" "e"s;
    SourceFile file;
    ASSERT_TRUE(file.Open(folder.Write("page.html", bytes)));
    EXPECT_EQ(ReadAll(file), bytes);
}

// The sanitizer build reports the first file if opening again leaks it.
TEST(SourceFile, OpeningAgainClosesTheFirstFile) {
    test::TempFolder folder;
    SourceFile file;
    ASSERT_TRUE(file.Open(folder.Write("first.html", "first")));
    ASSERT_TRUE(file.Open(folder.Write("second.html", "second")));
    EXPECT_EQ(ReadAll(file), "second");
    EXPECT_FALSE(file.Open(folder.PathOf("missing.html")));
    EXPECT_EQ(ReadAll(file), "");
}

TEST(SourceFile, RefusesFoldersAndMissingFiles) {
    test::TempFolder folder;
    SourceFile file;
    EXPECT_FALSE(file.Open(folder.Path()));
    EXPECT_FALSE(file.Open(folder.PathOf("missing.html")));
    EXPECT_FALSE(file.Open(""));
}

}  // namespace
}  // namespace varnelle
