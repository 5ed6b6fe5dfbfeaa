// Listing a web folder and reading its files, in-process: a file can be
// taken away between the two here, as another program may do during a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "error_reason.h"
#include "source_file.h"
#include "temp_folder.h"
#include "web_folder.h"

namespace varnelle::test {
namespace {

TEST(WebFolder, AFileGoneAfterListingIsAReadErrorNamingWhy) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("web/css"));
    folder.Write("web/index.html", "<p>");
    folder.Write("web/css/site.css", "p{}");
    cli::WebFolder listing;
    ASSERT_TRUE(cli::ListWebFolder(folder.PathOf("web"), listing)) << listing.error;
    ASSERT_EQ(listing.files.size(), 2u);
    EXPECT_EQ(listing.files[0].urlPath, "/css/site.css");
    EXPECT_EQ(listing.files[1].urlPath, "/index.html");

    std::filesystem::remove(listing.files[0].source);
    SourceFile file;
    EXPECT_FALSE(file.Open(listing.files[0].source.native()));
    EXPECT_EQ(cli::ErrorReason(file.Error()), "no such file or folder");
    std::string bytes;
    ASSERT_TRUE(file.Open(listing.files[1].source.native()));
    EXPECT_TRUE(file.ReadRest(bytes));
    EXPECT_EQ(bytes, "<p>");
}

}  // namespace
}  // namespace varnelle::test
