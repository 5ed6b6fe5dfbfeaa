// Listing a web folder and reading its files, in-process: a file can be
// taken away between the two here, as another program may do during a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    std::string bytes;
    std::string error;
    EXPECT_FALSE(cli::ReadWholeFile(listing.files[0].source, bytes, error));
    EXPECT_EQ(error, "no such file or folder");
    EXPECT_TRUE(cli::ReadWholeFile(listing.files[1].source, bytes, error));
    EXPECT_EQ(bytes, "<p>");
}

}  // namespace
}  // namespace varnelle::test
