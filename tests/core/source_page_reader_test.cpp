/*
 * Tests SourcePageReader, which reads a page in parts under a budget. With every budget tried, its
 * lines, line ends and UTF-8 flag equal those ReadSourceLines gives in one go. A path that is no
 * file fails to open.
 */
#include <gtest/gtest.h>

#include <string>

#include "source_page_reader.h"
#include "source_reader.h"
#include "temp_folder.h"

namespace varnelle {
namespace {

using test::TempFolder;

// Read a part at a time, with any budget, the page is the one read in one go.
TEST(SourcePageReader, GivesTheSamePageInAnyNumberOfParts) {
    using namespace std::string_literals;
    TempFolder folder;
    // Over three read blocks long, with CR LF, CR, NUL, a 5000-byte line, UTF-8, and a Ctrl-Z
    // whose tail must be lost.
    std::string bytes = "ab\r\ncd\ref\0g\n"s + std::string(5000, 'x') + "\r\n\xE3\x80\x82\n";
    while (bytes.size() < 3 * kReadBlock)
        bytes += "<p>line</p>\r\n";
    bytes += "last\x1A" "lost\n";
    const std::string path = folder.Write("page.html", bytes);
    const std::optional<SourcePage> whole = ReadSourceLines(path);
    ASSERT_TRUE(whole.has_value());
    for (const std::size_t budget : {std::size_t{0}, std::size_t{1}, kReadBlock, 10 * kReadBlock}) {
        SourcePageReader reader;
        ASSERT_TRUE(reader.Open(path));
        int parts = 1;
        // ReadMore returns true once the page is complete, so each false return counts one more
        // part.
        while (!reader.ReadMore(budget))
            ++parts;
        const SourcePage page = reader.TakePage();
        EXPECT_EQ(page.lines, whole->lines) << "budget " << budget;
        EXPECT_EQ(page.endsLine, whole->endsLine) << "budget " << budget;
        EXPECT_EQ(page.isUtf8, whole->isUtf8) << "budget " << budget;
        // A budget of up to one block needs at least three parts, since the file is longer than
        // three blocks.
        if (budget <= kReadBlock) {
            EXPECT_GE(parts, 3) << "budget " << budget;
        }
    }
}

TEST(SourcePageReader, CannotOpenWhatIsNoFile) {
    TempFolder folder;
    SourcePageReader reader;
    EXPECT_FALSE(reader.Open(folder.PathOf("missing.html")));
    EXPECT_FALSE(reader.Open(folder.Path()));
    EXPECT_TRUE(reader.Done());
}

}  // namespace
}  // namespace varnelle
