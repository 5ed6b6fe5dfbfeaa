// --gzip and --bundle output compiled with the host compiler, as a sketch
// would include it, and run: the arrays must give back each file exactly.
// flash_arrays_tests --program=EXE --cxx=COMPILER --cli-fixtures=DIR
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "page_generator.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

using namespace std::string_literals;

std::string g_compiler;

// The dialects Arduino cores build with, and strict C++11, where a "??"
// sequence would still form a trigraph.
const std::vector<std::string> kStandards = {"gnu++11", "gnu++17", "c++11"};

std::string Gunzip(const std::string& stream) {
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    std::string out;
    char buffer[1 << 16];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    int result = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    } while (result == Z_OK);
    EXPECT_EQ(result, Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the gzip stream";
    inflateEnd(&z);
    return out;
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// Compiles the harness source (which includes headers from the folder) in
// each standard, runs it and returns what it printed in each; all must agree.
std::string CompileAndRun(const TempFolder& folder, const std::string& source,
                          const std::vector<std::string>& standards = kStandards) {
    const std::string harness = folder.Write("harness.cpp", source);
    std::string printed;
    for (const std::string& standard : standards) {
        const std::string program = folder.PathOf("harness-" + standard);
        const std::string compile = g_compiler + " -std=" + standard + " -pedantic -Wall -Wextra -Werror -DPROGMEM= -I" +
                                    folder.Path() + " " + harness + " -o " + program;
        EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
        const std::string output = folder.PathOf("printed.txt");
        EXPECT_EQ(std::system((program + " > " + output).c_str()), 0) << program;
        const std::string text = ReadFileBytes(output);
        if (printed.empty()) {
            printed = text;
        }
        EXPECT_EQ(text, printed) << standard;
    }
    return printed;
}

std::size_t GzipNineSize(const std::string& path) {
    const std::string command = "gzip -9 -n -c " + path + " | wc -c";
    std::FILE* pipe = popen(command.c_str(), "r");
    unsigned long size = 0;
    EXPECT_EQ(std::fscanf(pipe, "%lu", &size), 1);
    pclose(pipe);
    return size;
}

std::string RandomBytes(std::size_t count) {
    std::string bytes;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

// A page for which libdeflate at its highest level makes two bytes more
// than gzip -9 -n: zlib's stream, as long as gzip's, is the one written.
const char kPageLibdeflateMakesLonger[] =
    "humidity = humidity <p>humidity = temperature {temperature humidity humidity \n"
    "<div class=\"row\">25.5{humidity %<p><p>}\n25.525.5{; <p>humidity 25.50<p><p>{</div>\n"
    "humidity <p>humidity </p>\n025.51";

TEST(GzipArrays, GiveEachFileBackAndAreNoLargerThanGzipNine) {
    const TempFolder folder;
    const std::string bigPage = folder.PathOf("big.html");
    ASSERT_TRUE(bench::WritePage(bigPage, 10000));
    const std::vector<std::pair<std::string, std::string>> files = {
        {"empty.html", ""},
        {"one.txt", "x"},
        {"page.html", "<p class=\"x\">100% \\ ?\?= ?\?/</p>\r\n\x82\xa0\x1a\0tail"s},
        {"noise.bin", RandomBytes(100000)},
        {"close.html", kPageLibdeflateMakesLonger},
    };
    std::vector<std::string> paths = {bigPage};
    for (const auto& [name, bytes] : files) {
        paths.push_back(folder.Write(name, bytes));
    }
    std::string source = "#include <cstdio>\n";
    std::string printing;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string name = "file" + std::to_string(i);
        const CliRun run = RunCli({"--gzip", "--name", name, "--output", folder.PathOf(name + ".h"), paths[i]}, "",
                                  folder.Path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        source += "#include \"" + name + ".h\"\n";
        printing += "  Print(" + name + ", " + name + "_len);\n";
    }
    source += "static void Print(const unsigned char* data, unsigned int size) {\n"
              "  for (unsigned int i = 0; i < size; ++i) std::printf(\"%02x\", data[i]);\n"
              "  std::printf(\"\\n\");\n}\n"
              "int main() {\n" + printing + "}\n";
    std::istringstream printed(CompileAndRun(folder, source));
    for (const std::string& path : paths) {
        std::string hex;
        std::getline(printed, hex);
        const std::string stream = FromHex(hex);
        EXPECT_EQ(Gunzip(stream), ReadFileBytes(path)) << path;
        EXPECT_LE(stream.size(), GzipNineSize(path)) << path;
    }
}

std::string GzipArrayOf(const TempFolder& folder, const std::vector<std::string>& arguments) {
    const CliRun run = RunCli(arguments, "", folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ArrayBytes(run.out);
}

// Every stream starts alike: no name, no time, the same system byte.
TEST(GzipArrays, SmallestIsNoLargerThanTheDefaultAndBothHaveTheSameHeader) {
    const TempFolder folder;
    const std::string header = "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff"s;
    const std::string ui = CliFixturesFolder() + "/board_ui";
    for (const std::string name : {"index.html", "css/style.css", "js/app.js", "img/icons.svg", "config.json"}) {
        const std::string path = ui + "/" + name;
        const std::string strong = GzipArrayOf(folder, {"--gzip", path});
        const std::string smallest = GzipArrayOf(folder, {"--gzip", "--smallest", path});
        EXPECT_EQ(Gunzip(strong), ReadFileBytes(path)) << name;
        EXPECT_EQ(Gunzip(smallest), ReadFileBytes(path)) << name;
        EXPECT_LE(smallest.size(), strong.size()) << name;
        EXPECT_LT(strong.size(), GzipNineSize(path)) << name;
        EXPECT_EQ(strong.substr(0, header.size()), header) << name;
        EXPECT_EQ(smallest.substr(0, header.size()), header) << name;
    }
}

// What a compiled bundle says about one file.
struct PrintedAsset {
    std::string type;
    std::string data;
    bool gzip;
    std::string etag;
};

// Prints every asset of the named bundles: path, type, gzip flag, ETag and data in hex, a line each.
std::map<std::string, PrintedAsset> CompileBundles(const TempFolder& folder,
                                                   const std::vector<std::string>& prefixes,
                                                   const std::vector<std::string>& standards = kStandards) {
    std::string source = "#include <cstdio>\n";
    std::string printing;
    for (const std::string& prefix : prefixes) {
        source += "#include \"" + prefix + ".h\"\n";
        printing += "  Print(" + prefix + "_assets, " + prefix + "_asset_count);\n";
    }
    source += "static void Print(const VarnelleAsset* assets, unsigned int count) {\n"
              "  for (unsigned int a = 0; a < count; ++a) {\n"
              "    std::printf(\"%s\\n%s\\n%d\\n%s\\n\", assets[a].path, assets[a].type, assets[a].gzip ? 1 : 0,\n"
              "                assets[a].etag);\n"
              "    for (unsigned int i = 0; i < assets[a].size; ++i) std::printf(\"%02x\", assets[a].data[i]);\n"
              "    std::printf(\"\\n\");\n  }\n}\n"
              "int main() {\n" + printing + "}\n";
    std::istringstream printed(CompileAndRun(folder, source, standards));
    std::map<std::string, PrintedAsset> assets;
    std::string path, type, gzip, etag, hex;
    while (std::getline(printed, path) && std::getline(printed, type) && std::getline(printed, gzip) &&
           std::getline(printed, etag) && std::getline(printed, hex)) {
        EXPECT_EQ(assets.count(path), 0u) << path;
        assets[path] = {type, FromHex(hex), gzip == "1", etag};
    }
    return assets;
}

struct BundleFile {
    std::string path;  // under the folder
    std::string bytes;
    std::string urlPath;  // empty when the bundle leaves it out
    std::string type;
    bool gzip;
};

TEST(WebBundles, CompileTogetherAndHoldEveryFileWithItsPathTypeAndETag) {
    const TempFolder folder;
    const std::string text = "<p>\"?\?=\" \\ 100%</p>\n" + std::string(2000, 'w');
    const std::vector<BundleFile> files = {
        {"web/index.html", text, "/index.html", "text/html", true},
        {"web/css/site.CSS", "body{}", "/css/site.CSS", "text/css", false},  // too small to gain from gzip
        {"web/empty.js", "", "/empty.js", "text/javascript", false},
        {"web/画像/ロゴ.png", RandomBytes(3000), "/画像/ロゴ.png", "image/png", false},
        {"web/data", text, "/data", "application/octet-stream", false},
        {"web/a b/c?d.svg", text, "/a b/c?d.svg", "image/svg+xml", true},
        {"web/.hidden.html", "no", "", "", false},
        {"web/.git/config", "no", "", "", false},
        {"site/app.mjs", text, "/app.mjs", "text/javascript", true},
    };
    for (const BundleFile& file : files) {
        std::filesystem::create_directories(std::filesystem::u8path(folder.PathOf(file.path)).parent_path());
        folder.Write(file.path, file.bytes);
    }
    for (const std::string prefix : {"web", "site"}) {
        const CliRun run = RunCli({"--bundle", folder.PathOf(prefix), "--name", prefix, "--output",
                                   folder.PathOf(prefix + ".h")}, "", folder.Path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    const std::map<std::string, PrintedAsset> assets = CompileBundles(folder, {"web", "site"});
    std::size_t served = 0;
    for (const BundleFile& file : files) {
        if (file.urlPath.empty()) {
            continue;
        }
        ++served;
        ASSERT_EQ(assets.count(file.urlPath), 1u) << file.urlPath;
        const PrintedAsset& asset = assets.at(file.urlPath);
        EXPECT_EQ(asset.type, file.type) << file.urlPath;
        EXPECT_EQ(asset.gzip, file.gzip) << file.urlPath;
        EXPECT_EQ(asset.gzip ? Gunzip(asset.data) : asset.data, file.bytes) << file.urlPath;
        EXPECT_EQ(asset.etag.size(), 18u) << asset.etag;
        EXPECT_EQ(asset.etag.front(), '"');
        EXPECT_EQ(asset.etag.back(), '"');
    }
    EXPECT_EQ(assets.size(), served);
}

TEST(WebBundles, ListFilesByPathAndChangeOnlyTheChangedFilesETag) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("web/b"));
    folder.Write("web/b/z.txt", "same");
    folder.Write("web/a.txt", "same");
    folder.Write("web/B.txt", "before");
    folder.Write("web/b.txt", "other");
    const auto bundle = [&folder] {
        EXPECT_EQ(RunCli({"--bundle", folder.PathOf("web"), "--output", folder.PathOf("web.h")}, "",
                         folder.Path()).exitCode, 0);
        return CompileBundles(folder, {"web"}, {"gnu++17"});
    };
    const std::map<std::string, PrintedAsset> before = bundle();
    folder.Write("web/B.txt", "after!");
    const std::map<std::string, PrintedAsset> after = bundle();
    EXPECT_NE(before.at("/B.txt").etag, after.at("/B.txt").etag);
    EXPECT_EQ(after.at("/B.txt").data, "after!");
    EXPECT_EQ(before.at("/a.txt").etag, after.at("/a.txt").etag);
    EXPECT_EQ(before.at("/b/z.txt").etag, after.at("/b/z.txt").etag);
    EXPECT_NE(before.at("/a.txt").etag, before.at("/b.txt").etag);

    // The table itself is in byte order of the paths.
    const std::string header = ReadFileBytes(folder.PathOf("web.h"));
    std::vector<std::size_t> places;
    for (const std::string path : {"\"/B.txt\"", "\"/a.txt\"", "\"/b.txt\"", "\"/b/z.txt\""}) {
        places.push_back(header.find(path));
        EXPECT_NE(places.back(), std::string::npos) << path;
    }
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
}

}  // namespace
}  // namespace varnelle::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string program;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--cli-fixtures=", 0) == 0) {
            varnelle::test::SetCliFixturesFolder(argument.substr(15));
        } else if (argument.rfind("--program=", 0) == 0) {
            program = argument.substr(10);
        } else if (argument.rfind("--cxx=", 0) == 0) {
            varnelle::test::g_compiler = argument.substr(6);
        }
    }
    if (program.empty() || varnelle::test::g_compiler.empty()) {
        std::fprintf(stderr, "usage: flash_arrays_tests --program=EXE --cxx=COMPILER --cli-fixtures=DIR\n");
        return 2;
    }
    varnelle::test::SetCliPaths(program, "");
    return RUN_ALL_TESTS();
}
