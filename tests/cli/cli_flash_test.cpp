#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "cli_process.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

std::string FileError(const std::string& path, const std::string& reason) {
    return "varnelle-convert: " + path + ": " + reason + "\n";
}

// The fixtures were made by the native build; the same bytes from the
// Windows build show it lists, names, compresses and writes alike. Both
// link the same zlib release, whose level-9 streams these are.
TEST(VarnelleConvert, WritesTheSameBundleAndGzipArrayOnEverySystem) {
    const TempFolder folder;
    const std::string web = AnsiText(CliFixturesFolder() + "/ウェブ");
    const CliRun bundle = RunCli({"--bundle", web}, "", folder.Path());
    EXPECT_EQ(bundle.exitCode, 0) << bundle.err;
    EXPECT_EQ(bundle.err, "");
    EXPECT_EQ(bundle.out, ReadFileBytes(CliFixturesFolder() + "/web_bundle.h"));

    const CliRun gzip = RunCli({"--gzip", web + "/index.html"}, "", folder.Path());
    EXPECT_EQ(gzip.exitCode, 0) << gzip.err;
    EXPECT_EQ(gzip.out, ReadFileBytes(CliFixturesFolder() + "/index_html_gz.h"));
}

struct BadInputCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
};

TEST(VarnelleConvert, RefusesBadGzipAndBundleInputAndLeavesTheOutputFileAlone) {
    const TempFolder folder;
    const std::string page = folder.Write("page.html", "<p>\n");
    const std::string missing = folder.PathOf("missing");
    const std::string empty = folder.PathOf("empty");
    std::filesystem::create_directories(folder.PathOf("empty/.git"));
    folder.Write("empty/.git/HEAD", "hidden, so the folder has no files");
    const std::string clash = folder.PathOf("clash");
    std::filesystem::create_directories(clash);
    folder.Write("clash/a.b.html", "1");
    folder.Write("clash/a_b.html", "2");
    const std::string table = folder.PathOf("table");
    std::filesystem::create_directories(table);
    folder.Write("table/assets", "named as the table is");
    const std::string output = folder.Write("out.h", "old");
    const std::string usage = "; see 'varnelle-convert --help'\n";
    const BadInputCase cases[] = {
        {{"--bundle", missing}, 1, FileError(missing, "no such file or folder")},
        {{"--bundle", page}, 1, FileError(page, "not a folder")},
        {{"--bundle", empty}, 1, FileError(empty, "no files to bundle")},
        {{"--bundle", clash}, 1, FileError(clash, "/a.b.html and /a_b.html both make the C name web_a_b_html")},
        {{"--bundle", table}, 1, FileError(table, "the table and /assets both make the C name web_assets")},
        {{"--gzip", missing}, 1, FileError(missing, "no such file or folder")},
        {{"--gzip", folder.Path()}, 1, FileError(folder.Path(), "is a folder")},
        {{"--gzip", "--style", "char", page}, 2, "varnelle-convert: --gzip takes no --style or --skip-other" + usage},
        {{"--bundle", clash, page}, 2, "varnelle-convert: --bundle takes a folder, not an input file" + usage},
        {{"--gzip", "--name", "2x", page}, 2, "varnelle-convert: --name '2x' is not a C identifier" + usage},
    };
    for (const BadInputCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), {"--output", output});
        const CliRun run = RunCli(arguments, "", folder.Path());
        const std::string command = CliCommand(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << command;
        EXPECT_EQ(MessageText(run.err), c.err) << command;
        EXPECT_EQ(ReadFileBytes(output), "old") << command;
        EXPECT_FALSE(std::filesystem::exists(output + ".varnelle-part")) << command;
    }
}

// The bytes of a --gzip fragment's array, read back from its text.
std::string ArrayBytes(const std::string& fragment) {
    std::string bytes;
    for (std::size_t at = fragment.find("0x"); at != std::string::npos; at = fragment.find("0x", at + 4)) {
        bytes += static_cast<char>(std::stoi(fragment.substr(at + 2, 2), nullptr, 16));
    }
    return bytes;
}

std::string Gunzip(const std::string& stream, std::size_t size) {
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    std::string out(size + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// Compiling the arrays is proven natively; here a page long enough for the
// stream to end blocks early is read back on every system.
TEST(VarnelleConvert, GzipsALongPageIntoAStreamThatGivesItBack) {
    const TempFolder folder;
    std::string page;
    std::uint32_t state = 7;
    const char* const words[] = {"<p>", "</p>\n", "温度", " class=\"x\"", "%d", "\\", "\x00", "abc", "\xff"};
    while (page.size() < 200000) {
        state = state * 1103515245u + 12345u;
        page += words[(state >> 16) % 9];
    }
    const std::string path = folder.Write("long.html", page);
    const CliRun run = RunCli({"--gzip", path}, "", folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string stream = ArrayBytes(run.out);
    EXPECT_NE(run.out.find("const unsigned int long_html_gz_len = " + std::to_string(stream.size()) + ";\n"),
              std::string::npos);
    EXPECT_EQ(Gunzip(stream, page.size()), page);
}

TEST(VarnelleConvert, GzipsStandardInputUnderThePageName) {
    const TempFolder folder;
    const CliRun run = RunCli({"--gzip"}, "", folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("const unsigned char page_gz[] PROGMEM = {\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("};\nconst unsigned int page_gz_len = 20;\n"), std::string::npos) << run.out;
}

#ifndef _WIN32
// Links are made here with POSIX calls; the rule is the same on Windows.
TEST(VarnelleConvert, BundlesLinksOnlyToFilesInsideTheFolder) {
    const TempFolder folder;
    const std::string web = folder.PathOf("web");
    std::filesystem::create_directories(web + "/sub");
    folder.Write("web/page.html", "inside");
    folder.Write("secret.txt", "outside");
    std::filesystem::create_symlink("page.html", web + "/home.html");
    std::filesystem::create_symlink("../secret.txt", web + "/secret.txt");
    std::filesystem::create_symlink("sub", web + "/loop");
    std::filesystem::create_symlink("gone.html", web + "/gone.html");
    const CliRun run = RunCli({"--bundle", web}, "", folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, FileError(web + "/gone.html", "a link that leads nowhere, left out") +
                           FileError(web + "/loop", "a link to something other than a file, left out") +
                           FileError(web + "/secret.txt", "a link that leads out of the folder, left out"));
    EXPECT_NE(run.out.find("{\"/home.html\", \"text/html\", web_home_html, 6, false,"), std::string::npos);
    EXPECT_NE(run.out.find("{\"/page.html\", \"text/html\", web_page_html, 6, false,"), std::string::npos);
    EXPECT_EQ(run.out.find("secret"), std::string::npos);
    EXPECT_NE(run.out.find("web_asset_count = 2;"), std::string::npos);
}
#endif

}  // namespace
}  // namespace varnelle::test
