/*
 * Checks KindOfPath, SameFile and IdentityOf, which tell what a path names. Also checks
 * FileReplacement, which writes the new bytes into a temporary file beside the target and puts
 * them in place only on Commit.
 */
#include "file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "temp_folder.h"

namespace varnelle {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::string Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(FileSystemTest, TellsWhatIsAtAPathAndWhichFileItIs) {
    const TempFolder folder;
    const fs::path file = folder.Write("page.html", "<p>");
    const fs::path other = folder.Write("other.html", "<p>");
    const struct {
        fs::path path;
        PathKind kind;
    } cases[] = {
        {file, PathKind::kRegularFile},
        {folder.Path(), PathKind::kFolder},
        {folder.PathOf("missing.html"), PathKind::kMissing},
#ifdef _WIN32
        {"NUL", PathKind::kOther},
#else
        {"/dev/null", PathKind::kOther},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOfPath(c.path), c.kind) << c.path;
    }
    // SameFile compares the files, not the spellings: a path through "." names the same file, and
    // a missing path is not the same even as itself.
    EXPECT_TRUE(SameFile(file, fs::path(folder.Path()) / "." / "page.html"));
    EXPECT_FALSE(SameFile(file, other));
    EXPECT_FALSE(SameFile(folder.PathOf("missing.html"), folder.PathOf("missing.html")));
    // IdentityOf gives nothing for a folder.
    EXPECT_FALSE(IdentityOf(folder.Path()).has_value());
}

// The file is the old one until Commit, and the new one whole after it; a
// replacement given up, or never committed, leaves the old file and no
// temporary file.
TEST(FileSystemTest, ReplacesAFileWholeOrNotAtAll) {
    const TempFolder folder;
    const fs::path file = folder.Write("out.h", "old");
    {
        FileReplacement replacement;
        ASSERT_TRUE(replacement.Create(file));
        // The temporary file sits in the target's own folder and is named after the target.
        EXPECT_EQ(replacement.TemporaryPath(), fs::path(folder.PathOf("out.h.varnelle-part")));
        EXPECT_TRUE(replacement.Write("new ") && replacement.Write("bytes"));
        EXPECT_EQ(Bytes(file), "old");
        ASSERT_TRUE(replacement.Commit());
    }
    EXPECT_EQ(Bytes(file), "new bytes");
    {
        // Going out of scope without Commit removes the temporary file, as Abandon does below.
        FileReplacement dropped;
        ASSERT_TRUE(dropped.Create(file));
        dropped.Write("lost");
    }
    EXPECT_FALSE(fs::exists(folder.PathOf("out.h.varnelle-part")));
    FileReplacement abandoned;
    ASSERT_TRUE(abandoned.Create(file));
    abandoned.Write("lost");
    abandoned.Abandon();
    EXPECT_EQ(Bytes(file), "new bytes");
    EXPECT_FALSE(fs::exists(folder.PathOf("out.h.varnelle-part")));
    FileReplacement nowhere;
    // Create fails when the folder is missing, and Error then carries ENOENT.
    EXPECT_FALSE(nowhere.Create(folder.PathOf("no-such-folder/out.h")));
    EXPECT_EQ(ErrnoOf(nowhere.Error()), ENOENT);
}

}  // namespace
}  // namespace varnelle
