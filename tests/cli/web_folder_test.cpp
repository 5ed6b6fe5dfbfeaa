// Listing a web folder and reading its files, in-process: a file can be
// taken away between the two here, as another program may do during a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flash_input.h"
#include "temp_folder.h"
#include "web_folder.h"

namespace varnelle::test {
namespace {

TEST(WebFolder, AFileGoneAfterListingIsAReadErrorNamingWhy) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("web/css"));
    folder.Write("web/index.html", "<p>");
    folder.Write("web/css/site.css", "p{}");
    flash::WebFolder listing;
    flash::FlashProblem problem;
    ASSERT_TRUE(flash::ListWebFolder(folder.PathOf("web"), {}, listing, problem)) << flash::EnglishReason(problem);
    ASSERT_EQ(listing.files.size(), 2u);
    EXPECT_EQ(listing.files[0].urlPath, "/css/site.css");
    EXPECT_EQ(listing.files[1].urlPath, "/index.html");

    std::filesystem::remove(listing.files[0].source);
    std::string bytes;
    std::error_code error;
    EXPECT_FALSE(flash::ReadWholeFile(listing.files[0].source, bytes, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(flash::ReadWholeFile(listing.files[1].source, bytes, error));
    EXPECT_EQ(bytes, "<p>");
}

}  // namespace
}  // namespace varnelle::test
