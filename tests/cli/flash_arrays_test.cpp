// --gzip and --bundle output compiled with the host compiler, as a sketch
// would include it, and run: the arrays must give back each file exactly.
// flash_arrays_tests --program=EXE --cxx=COMPILER --cli-fixtures=DIR
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bundle_text.h"
#include "cli_process.h"
#include "page_generator.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

using namespace std::string_literals;

// Compiler command taken from --cxx= in main. CompileAndRun, the serving test and the link test
// all build with it; CompileEverywhere names its compilers itself instead.
std::string g_compiler;

// The dialects Arduino cores build with, and strict C++11, where a "??"
// sequence would still form a trigraph.
const std::vector<std::string> kStandards = {"gnu++11", "gnu++17", "c++11"};

// Decodes a gzip stream and reports, through test expectations, a stream that is cut short or
// followed by stray bytes. The window bits 15 + 16 tell zlib to take the largest window and to
// accept only the gzip wrapper, so a raw deflate or zlib stream fails here. Each inflate call
// fills at most 64 KiB, and the loop keeps going while zlib returns Z_OK.
std::string Gunzip(const std::string& stream) {
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    std::string out;
    char buffer[1 << 16];
    // zlib's next_in is not a const pointer, so the cast is needed, although inflate only reads
    // the input.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    int result = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        // sizeof buffer - avail_out is what this call produced; a call that produced nothing
        // appends zero bytes.
        out.append(buffer, sizeof buffer - z.avail_out);
    } while (result == Z_OK);
    // Anything but Z_STREAM_END means the stream was truncated or corrupt. An example is
    // Z_BUF_ERROR when the input runs out before the end block.
    EXPECT_EQ(result, Z_STREAM_END);
    // Leftover input means bytes follow the gzip trailer, which a browser would not expect.
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the gzip stream";
    inflateEnd(&z);
    return out;
}

// Turns a line of two-digit hex pairs, as the harnesses print them, back into bytes. For example
// "1f8b" gives 0x1f 0x8b. An odd last digit is dropped, an empty line gives an empty string, and a
// non-hex pair makes std::stoi throw.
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
    // Every standard compiles the same harness.cpp into its own binary, harness-<standard>.
    const std::string harness = folder.Write("harness.cpp", source);
    std::string printed;
    for (const std::string& standard : standards) {
        const std::string program = folder.PathOf("harness-" + standard);
        // -DPROGMEM= defines the AVR flash attribute as nothing, so the arrays compile on the
        // host. -pedantic with -Werror turns any warning the headers cause in that dialect into a
        // failure.
        const std::string compile = g_compiler + " -std=" + standard + " -pedantic -Wall -Wextra -Werror -DPROGMEM= -I" +
                                    folder.Path() + " " + harness + " -o " + program;
        EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
        // The shell redirect rewrites one output file for each standard, so each read sees only
        // that run.
        const std::string output = folder.PathOf("printed.txt");
        EXPECT_EQ(std::system((program + " > " + output).c_str()), 0) << program;
        const std::string text = ReadFileBytes(output);
        // The first non-empty output becomes the reference. Every later standard must print
        // exactly the same bytes.
        if (printed.empty()) {
            printed = text;
        }
        EXPECT_EQ(text, printed) << standard;
    }
    return printed;
}

// Size of `gzip -9 -n` output for the file, read back through a pipe from wc -c. With -n no name
// or time goes into the header, so this is the baseline the tool's streams are measured against.
std::size_t GzipNineSize(const std::string& path) {
    const std::string command = "gzip -9 -n -c " + path + " | wc -c";
    std::FILE* pipe = popen(command.c_str(), "r");
    unsigned long size = 0;
    EXPECT_EQ(std::fscanf(pipe, "%lu", &size), 1);
    pclose(pipe);
    return size;
}

// Deterministic noise from a linear congruential generator with a fixed seed, so every run gets
// the same bytes. Each byte is the top 8 bits of the state, because the low bits of such a
// generator repeat with short periods. Such data hardly compresses.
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

// Runs --gzip on each file into its own header fileN.h, compiles a harness that prints every array
// as one hex line, and then checks each stream. Each stream must inflate back to its file and be
// no longer than gzip -9 -n.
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
    // The big page goes first, so it becomes file0, and the files follow as file1 to file5 in
    // table order.
    std::vector<std::string> paths = {bigPage};
    for (const auto& [name, bytes] : files) {
        paths.push_back(folder.Write(name, bytes));
    }
    std::string source = "#include <cstdio>\n";
    std::string printing;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string name = "file" + std::to_string(i);
        // --name fileN makes the header declare fileN and fileN_len, which the generated Print
        // calls refer to by the same names.
        const CliRun run = RunCli({"--gzip", "--name", name, "--output", folder.PathOf(name + ".h"), paths[i]}, "",
                                  folder.Path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        source += "#include \"" + name + ".h\"\n";
        printing += "  Print(" + name + ", " + name + "_len);\n";
    }
    // Print is defined after the includes and called from main once per path, in path order. The
    // read loop below depends on that order, one line per file.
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
        // close.html is the case where a stronger deflater makes a longer stream, so this bound
        // fails if the tool writes whichever stream it made without comparing lengths.
        EXPECT_LE(stream.size(), GzipNineSize(path)) << path;
    }
}

// Runs the CLI with no --output, so the header text comes back on standard output. ArrayBytes
// takes the array's bytes out of that text.
std::string GzipArrayOf(const TempFolder& folder, const std::vector<std::string>& arguments) {
    const CliRun run = RunCli(arguments, "", folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ArrayBytes(run.out);
}

// Every stream starts alike: no name, no time, the same system byte.
TEST(GzipArrays, SmallestIsNoLargerThanTheDefaultAndBothHaveTheSameHeader) {
    const TempFolder folder;
    // The ten-byte gzip header: magic 1f 8b, method 8 (deflate), no flags, a modification time of
    // zero, extra flags 2, and operating system byte 255.
    const std::string header = "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff"s;
    const std::string ui = CliFixturesFolder() + "/board_ui";
    // Each fixture file is packed twice, by default and with --smallest, and both streams must
    // inflate to the file.
    for (const std::string name : {"index.html", "css/style.css", "js/app.js", "img/icons.svg", "config.json"}) {
        const std::string path = ui + "/" + name;
        const std::string strong = GzipArrayOf(folder, {"--gzip", path});
        const std::string smallest = GzipArrayOf(folder, {"--gzip", "--smallest", path});
        EXPECT_EQ(Gunzip(strong), ReadFileBytes(path)) << name;
        EXPECT_EQ(Gunzip(smallest), ReadFileBytes(path)) << name;
        // --smallest may tie the default but never lose to it.
        EXPECT_LE(smallest.size(), strong.size()) << name;
        // Strictly shorter than gzip -9: for these fixtures the default must beat gzip, not just
        // match it.
        EXPECT_LT(strong.size(), GzipNineSize(path)) << name;
        EXPECT_EQ(strong.substr(0, header.size()), header) << name;
        EXPECT_EQ(smallest.substr(0, header.size()), header) << name;
    }
}

// What a compiled bundle says about one file.
struct PrintedAsset {
    // MIME type string as the compiled table holds it, charset included.
    std::string type;
    // The asset's bytes as stored, still compressed when gzip is true.
    std::string data;
    // Read from a line printed as 1 or 0.
    bool gzip;
    // Printed as stored, with its double quotes.
    std::string etag;
};

// Prints every asset of the named bundles: path, type, gzip flag, ETag and data in hex, a line each.
std::map<std::string, PrintedAsset> CompileBundles(const TempFolder& folder,
                                                   const std::vector<std::string>& prefixes,
                                                   const std::vector<std::string>& standards = kStandards) {
    // The generated harness includes each prefix's header and prints, for every entry of
    // prefix_assets, five lines: path, type, gzip flag, ETag and hex data. It relies on each
    // header defining VarnelleAsset with those members and on prefix_asset_count.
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
    // Reads whole groups of five lines and stops at the first incomplete group.
    while (std::getline(printed, path) && std::getline(printed, type) && std::getline(printed, gzip) &&
           std::getline(printed, etag) && std::getline(printed, hex)) {
        // All bundles share one map keyed by URL path. A path printed twice, within one bundle or
        // across bundles, is a failure.
        EXPECT_EQ(assets.count(path), 0u) << path;
        assets[path] = {type, FromHex(hex), gzip == "1", etag};
    }
    return assets;
}

struct BundleFile {
    // The file's place under the temporary folder, where it is written.
    std::string path;  // under the folder
    std::string bytes;
    // The path the asset should be found under; empty for files the bundle must leave out.
    std::string urlPath;  // empty when the bundle leaves it out
    // The exact type string expected in the table.
    std::string type;
    // Whether the table should hold this file gzipped.
    bool gzip;
};

// Bundles two folders into web.h and web_x.h, compiles both into one harness in every standard,
// and checks each served file's type, gzip choice, bytes and ETag shape. It also checks that no
// extra asset appears.
TEST(WebBundles, CompileTogetherAndHoldEveryFileWithItsPathTypeAndETag) {
    const TempFolder folder;
    const std::string text = "<p>\"?\?=\" \\ 100%</p>\n" + std::string(2000, 'w');
    // Suffix the text types are expected to carry.
    const std::string type = "; charset=utf-8";
    // web and web_x hold files whose C names once met, in one bundle and across the two.
    const std::vector<BundleFile> files = {
        {"web/index.html", text, "/index.html", "text/html" + type, true},
        {"web/css/site.CSS", "body{}", "/css/site.CSS", "text/css" + type, false},  // too small to gain from gzip
        {"web/empty.js", "", "/empty.js", "text/javascript" + type, false},
        {"web/画像/ロゴ.png", RandomBytes(3000), "/画像/ロゴ.png", "image/png", false},
        {"web/data", text, "/data", "application/octet-stream", false},
        {"web/a b/c?d.svg", text, "/a b/c?d.svg", "image/svg+xml" + type, true},
        {"web/old.txt", "\x8c\xc3\x82\xa2", "/old.txt", "text/plain; charset=Shift_JIS", false},
        {"web/a.b.html", "1", "/a.b.html", "text/html" + type, false},
        {"web/a_b.html", "2", "/a_b.html", "text/html" + type, false},
        {"web/assets", "named as the table is", "/assets", "application/octet-stream", false},
        {"web/x/y.txt", "3", "/x/y.txt", "text/plain" + type, false},
        {"web/.hidden.html", "no", "", "", false},
        {"web/.git/config", "no", "", "", false},
        {"web_x/y.txt", "4", "/y.txt", "text/plain" + type, false},
        {"web_x/app.mjs", text, "/app.mjs", "text/javascript" + type, true},
        {"web_x/big.bin", RandomBytes(40000), "/big.bin", "application/octet-stream", false},
    };
    for (const BundleFile& file : files) {
        // u8path reads the name as UTF-8, so names such as 画像/ロゴ.png become the intended file
        // names even where the narrow encoding is not UTF-8.
        std::filesystem::create_directories(std::filesystem::u8path(folder.PathOf(file.path)).parent_path());
        folder.Write(file.path, file.bytes);
    }
    for (const std::string prefix : {"web", "web_x"}) {
        const CliRun run = RunCli({"--bundle", folder.PathOf(prefix), "--name", prefix, "--output",
                                   folder.PathOf(prefix + ".h")}, "", folder.Path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Leaving out .hidden.html and .git/config prints nothing on standard error.
        EXPECT_EQ(run.err, "");
    }
    // Both headers are included in one translation unit, so their names must not clash.
    const std::map<std::string, PrintedAsset> assets = CompileBundles(folder, {"web", "web_x"});
    std::size_t served = 0;
    for (const BundleFile& file : files) {
        // Files left out are skipped, and only the rest are counted.
        if (file.urlPath.empty()) {
            continue;
        }
        ++served;
        ASSERT_EQ(assets.count(file.urlPath), 1u) << file.urlPath;
        const PrintedAsset& asset = assets.at(file.urlPath);
        EXPECT_EQ(asset.type, file.type) << file.urlPath;
        EXPECT_EQ(asset.gzip, file.gzip) << file.urlPath;
        // Gzipped assets are inflated first, so both forms compare against the file's original
        // bytes.
        EXPECT_EQ(asset.gzip ? Gunzip(asset.data) : asset.data, file.bytes) << file.urlPath;
        // Eighteen characters with the quotes means sixteen between them.
        EXPECT_EQ(asset.etag.size(), 18u) << asset.etag;
        EXPECT_EQ(asset.etag.front(), '"');
        EXPECT_EQ(asset.etag.back(), '"');
    }
    // Equal counts mean nothing but the expected files reached the tables, so the two dot files
    // were left out.
    EXPECT_EQ(assets.size(), served);
}

// A path as a server hands it over: escaped or not, with a query or a
// fragment, a folder for its index.html.
TEST(WebBundles, FindTheAssetForAPathAsServersHandItOver) {
    const TempFolder folder;
    // Each file holds its own relative path as content, which is enough for lookups.
    for (const std::string path : {"web/index.html", "web/docs/index.html", "web/a b/c?d.svg", "web/画像/ロゴ.png",
                                   "web/100%.txt", "web/app.js"}) {
        std::filesystem::create_directories(std::filesystem::u8path(folder.PathOf(path)).parent_path());
        folder.Write(path, path);
    }
    // The same folder is bundled twice: once plainly as web, and once with --spa as app.
    for (const std::string spa : {"", "--spa"}) {
        std::vector<std::string> arguments = {"--bundle", folder.PathOf("web"), "--name", spa.empty() ? "web" : "app",
                                              "--output", folder.PathOf(spa.empty() ? "web.h" : "app.h")};
        if (!spa.empty()) {
            arguments.push_back(spa);
        }
        // The --spa flag is appended only for the app bundle; the plain build gets no extra
        // argument.
        ASSERT_EQ(RunCli(arguments, "", folder.Path()).exitCode, 0);
    }
    // request | what web_find gives | what app_find (--spa) gives; "-" for none
    const std::vector<std::array<std::string, 3>> cases = {
        {"/", "/index.html", "/index.html"},
        {"/index.html?v=3", "/index.html", "/index.html"},
        {"/app.js#top", "/app.js", "/app.js"},
        {"/docs/", "/docs/index.html", "/docs/index.html"},
        {"/a%20b/c%3Fd.svg", "/a b/c?d.svg", "/a b/c?d.svg"},
        {"/a b/c?d.svg", "/a b/c?d.svg", "/a b/c?d.svg"},
        {"/%E7%94%BB%E5%83%8F/%e3%83%ad%e3%82%b4.png", "/画像/ロゴ.png", "/画像/ロゴ.png"},
        {"/画像/ロゴ.png", "/画像/ロゴ.png", "/画像/ロゴ.png"},
        {"/100%.txt", "/100%.txt", "/100%.txt"},
        {"/100%25.txt", "/100%.txt", "/100%.txt"},
        {"/index.html%00.png", "-", "-"},
        {"/INDEX.HTML", "-", "-"},
        {"/docs", "-", "/index.html"},
        {"/settings/wifi", "-", "/index.html"},
        {"/missing.js", "-", "-"},
        {"/css/../index.html", "-", "-"},
    };
    // Generates one printf per case that prints what web_find and app_find return, or "-" for
    // null. Each request is pasted into a C string literal as it stands, so a case must not hold a
    // double quote or a backslash. The UTF-8 and '?' characters pass through.
    std::string source = "#include <cstdio>\n#include \"web.h\"\n#include \"app.h\"\n"
                         "static const char* PathOf(const VarnelleAsset* a) { return a ? a->path : \"-\"; }\n"
                         "int main() {\n";
    for (const auto& c : cases) {
        source += "  std::printf(\"%s\\n%s\\n\", PathOf(web_find(\"" + c[0] + "\")), PathOf(app_find(\"" + c[0] +
                  "\")));\n";
    }
    source += "}\n";
    // Only gnu++11 is built, since this checks lookup results rather than dialects. The output is
    // two lines per case, plain then --spa.
    std::istringstream printed(CompileAndRun(folder, source, {"gnu++11"}));
    for (const auto& c : cases) {
        std::string plain, spa;
        std::getline(printed, plain);
        std::getline(printed, spa);
        // Only the --spa table falls back to /index.html, and only for the two extensionless
        // paths, "/docs" and "/settings/wifi". Misses with an extension, wrong case, NUL escapes
        // and ".." segments get "-" from both.
        EXPECT_EQ(plain, c[1]) << c[0];
        EXPECT_EQ(spa, c[2]) << c[0];
    }
}

// The serving code fed whole, cut-off, stalled, overlong and binary requests
// from memory, under the address and undefined-behaviour sanitizers: each
// gets its status, or no answer when the request never came whole; what the
// client sent is all read by the end of the answer (a close with bytes
// unread is a reset, which can cut the answer short), and a write that
// fails is the last.
TEST(WebBundles, ServeAnswersEveryRequestWithAStatusOrDropsItWithoutOverrun) {
    const TempFolder folder;
    // A single folder feeds the serving test: a 3000-byte page, 20000 bytes of noise, and a
    // 128-character file name.
    std::filesystem::create_directories(folder.PathOf("web"));
    folder.Write("web/index.html", "<p>" + std::string(3000, 'x') + "</p>\n");
    folder.Write("web/big.bin", RandomBytes(20000));
    // The longest name: its request line with "HEAD" fills the buffer exactly.
    folder.Write("web/" + std::string(128, 'n'), "long name");
    // With no --name the harness still calls web_serve and web_find, so the prefix here comes out
    // as web.
    ASSERT_EQ(RunCli({"--bundle", folder.PathOf("web"), "--output", folder.PathOf("web.h")}, "", folder.Path())
                  .exitCode, 0);
    // millis() is defined on g_now before web.h is included, so the serving code reads the
    // harness's clock. Time moves only when available() finds nothing, which lets timeouts expire
    // by polling. MemoryClient aborts on an empty write, a write over 2048 bytes, or any write
    // after the failing one; that abort fails the run. Each Answer call prints one line: status
    // line, body state, and unread byte count.
    const std::string harness = folder.Write("serve.cpp", R"(#include <cstdio>
#include <cstdlib>
#include <string>
static unsigned long g_now = 0;
unsigned long millis() { return g_now; }
#include "web.h"

// The request's bytes, then the client closes, or stalls when open. The
// bytes from late on come 100 ms after the answer has begun, as a body may;
// the write numbered failingWrite (from 1) fails.
struct MemoryClient {
  MemoryClient(const std::string& request, bool open, size_t lateFrom, int failing)
      : in(request), staysOpen(open), late(lateFrom), failingWrite(failing) {}
  std::string in;
  bool staysOpen;
  size_t late;
  int failingWrite;
  size_t at = 0;
  int writes = 0;
  unsigned long answered = 0;
  std::string out;
  size_t arrived() const { return late < in.size() && (out.empty() || g_now < answered + 100) ? late : in.size(); }
  int available() {
    if (at < arrived()) return 1;
    ++g_now;  // nothing comes while time passes
    return 0;
  }
  int read() { return at < arrived() ? static_cast<unsigned char>(in[at++]) : -1; }
  bool connected() { return staysOpen || at < in.size(); }
  size_t write(const uint8_t* bytes, size_t size) {
    // One W5100 socket buffer at a time, never more, and none after a failure.
    if (size == 0 || size > 2048 || (failingWrite > 0 && writes >= failingWrite)) std::abort();
    if (++writes == failingWrite) return 0;
    if (out.empty()) answered = g_now;
    out.append(reinterpret_cast<const char*>(bytes), size);
    return size;
  }
};

// The status line, whether Content-Length tells the body's size, and
// whether the request's bytes were all read.
static void Answer(const std::string& request, bool staysOpen, size_t late = std::string::npos, int failingWrite = 0) {
  MemoryClient client(request, staysOpen, late, failingWrite);
  web_serve(client);
  const size_t lineEnd = client.out.find("\r\n");
  const size_t headEnd = client.out.find("\r\n\r\n");
  const size_t length = client.out.find("Content-Length: ");
  std::string body = "none";
  if (length != std::string::npos && headEnd != std::string::npos) {
    const unsigned long said = std::strtoul(client.out.c_str() + length + 16, 0, 10);
    body = client.out.size() - headEnd - 4 == said ? "whole" : "head only";
  }
  const std::string unread = client.at == client.in.size() ? "all read" : std::to_string(client.in.size() - client.at) + " unread";
  std::printf("%s|%s|%s\n", lineEnd == std::string::npos ? "-" : client.out.substr(0, lineEnd).c_str(), body.c_str(),
              unread.c_str());
}

int main() {
  const std::string etag = web_find("/")->etag;
  const std::string longText(5000, 'a');
  const std::string longName(128, 'n');
  std::string noise;
  for (int i = 0; i < 20000; ++i) noise += static_cast<char>((i * 7919) % 256);
  Answer("GET / HTTP/1.1\r\nHost: board\r\n\r\n", false);
  Answer("GET /big.bin HTTP/1.0\n\n", false);
  Answer("HEAD /index.html HTTP/1.1\r\n\r\n", false);
  Answer("GET / HTTP/1.1\r\nIf-None-Match: W/\"x\", " + etag + "\r\n\r\n", false);
  Answer("GET / HTTP/1.1\r\nif-none-match: *\r\n\r\n", false);
  Answer("GET / HTTP/1.1\r\nIf-None-Match: \"other\"\r\n\r\n", false);
  Answer("POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", false);
  Answer("GET /nope HTTP/1.1\r\n\r\n", false);
  Answer("HEAD /nope HTTP/1.1\r\n\r\n", false);
  Answer("GET /index.html%00.png HTTP/1.1\r\n\r\n", false);
  Answer("GET /" + longText + " HTTP/1.1\r\n\r\n", false);
  Answer("GET /?" + longText + " HTTP/1.1\r\n\r\n", false);
  Answer("GET / HTTP/1.1\r\nCookie: " + longText + "\r\n\r\n", false);
  Answer("GET / HTTP/1.1\r\nIf-None-Match: " + longText + "\r\n\r\n", false);
  Answer(std::string("\0\0\xff\r\n\r\n", 7), false);
  Answer("GET\r\n\r\n", false);
  Answer("GET  HTTP/1.1\r\n\r\n", false);
  Answer("GET / HTTP/1.1\r\nHost: bo", false);
  Answer("GET / HT", true);
  Answer("", true);
  Answer(noise, false);
  Answer(noise, true);
  // A body, a second request and a chunked body are read after the answer;
  // a body that comes late is waited for, a chunked one to its last chunk.
  Answer("POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", true);
  const std::string lateBody = "POST / HTTP/1.1\r\ncontent-length:  5\r\n\r\n";
  Answer(lateBody + "hello", true, lateBody.size());
  Answer("GET / HTTP/1.1\r\n\r\nGET /big.bin HTTP/1.1\r\n\r\n", true);
  Answer("GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", true);
  const std::string chunked = "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  Answer(chunked + "5\r\nhello\r\n0\r\n\r\n", true, chunked.size());
  Answer("POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n" + noise, true);
  // The longest name fits by GET and by HEAD; a HEAD too long for the buffer
  // gets its 414 without a body.
  Answer("GET /" + longName + " HTTP/1.1\r\n\r\n", false);
  Answer("HEAD /" + longName + " HTTP/1.1\r\n\r\n", false);
  Answer("HEAD /" + longText + " HTTP/1.1\r\n\r\n", false);
  // A '?' in the method is no query; a header line starting with NUL does not end the head.
  Answer("GET?x / HTTP/1.1\r\n\r\n", false);
  Answer("GET / HTTP/1.1\r\n" + std::string(1, '\0') + "x\r\nIf-None-Match: " + etag + "\r\n\r\n", false);
  // A write that fails ends the answer.
  Answer("GET /big.bin HTTP/1.1\r\n\r\n", false, std::string::npos, 2);
}
)");
    const std::string program = folder.PathOf("serve");
    // -fno-sanitize-recover=all makes the first address or undefined-behaviour report abort the
    // program. The nonzero exit then fails the ASSERT below, even if the printed lines were right.
    const std::string compile = g_compiler + " -std=gnu++11 -g -fsanitize=address,undefined -fno-sanitize-recover=all"
                                " -Wall -Wextra -Werror -I" + folder.Path() + " " + harness + " -o " + program;
    ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
    const std::string output = folder.PathOf("answers.txt");
    ASSERT_EQ(std::system((program + " > " + output).c_str()), 0);
    // One line per Answer call, in call order. For the huge Content-Length, the request is a
    // 57-byte head plus 20000 noise bytes, so 15904 unread means 4153 were read: the head and 4096
    // body bytes. For the failing second write, the 200 status line got out but the head never
    // ended, so the body column reads none.
    EXPECT_EQ(ReadFileBytes(output),
              "HTTP/1.1 200 OK|whole|all read\n"
              "HTTP/1.1 200 OK|whole|all read\n"
              "HTTP/1.1 200 OK|head only|all read\n"
              "HTTP/1.1 304 Not Modified|none|all read\n"
              "HTTP/1.1 304 Not Modified|none|all read\n"
              "HTTP/1.1 200 OK|whole|all read\n"
              "HTTP/1.1 405 Method Not Allowed|whole|all read\n"
              "HTTP/1.1 404 Not Found|whole|all read\n"
              "HTTP/1.1 404 Not Found|head only|all read\n"
              "HTTP/1.1 404 Not Found|whole|all read\n"
              "HTTP/1.1 414 URI Too Long|whole|all read\n"
              "HTTP/1.1 200 OK|whole|all read\n"
              "HTTP/1.1 200 OK|whole|all read\n"
              "HTTP/1.1 431 Request Header Fields Too Large|whole|all read\n"
              "HTTP/1.1 400 Bad Request|whole|all read\n"
              "HTTP/1.1 400 Bad Request|whole|all read\n"
              "HTTP/1.1 400 Bad Request|whole|all read\n"
              "-|none|all read\n"
              "-|none|all read\n"
              "-|none|all read\n"
              "-|none|all read\n"
              "-|none|all read\n"
              "HTTP/1.1 405 Method Not Allowed|whole|all read\n"
              "HTTP/1.1 405 Method Not Allowed|whole|all read\n"
              "HTTP/1.1 200 OK|whole|all read\n"
              "HTTP/1.1 200 OK|whole|all read\n"
              "HTTP/1.1 200 OK|whole|all read\n"
              "HTTP/1.1 405 Method Not Allowed|whole|15904 unread\n"
              "HTTP/1.1 200 OK|whole|all read\n"
              "HTTP/1.1 200 OK|head only|all read\n"
              "HTTP/1.1 414 URI Too Long|head only|all read\n"
              "HTTP/1.1 405 Method Not Allowed|whole|all read\n"
              "HTTP/1.1 304 Not Modified|none|all read\n"
              "HTTP/1.1 200 OK|none|all read\n");
}

// A name as a file system may hold it, and what the bundle makes of it: a
// URL path, or a note when it is left out.
struct HostileName {
    // The name as written under web/, raw bytes and backslashes included.
    std::string name;
    // Expected URL path, with each backslash turned into '/'.
    std::string urlPath;  // empty when left out
    // Text the CLI should print for this name on standard error, after the path.
    std::string note;
};

// The compilers and dialects a sketch may be built with; a header that
// compiles in all of them, without a warning, for any name.
void CompileEverywhere(const TempFolder& folder, const std::string& harness) {
    // Uses g++, clang++ and avr-g++ as found on the search path rather than g_compiler. That makes
    // nine builds, three compilers in three dialects.
    for (const std::string compiler : {"g++", "clang++", "avr-g++"}) {
        // avr-g++ needs a target chip; the ATmega2560 is used here.
        const std::string target = compiler == "avr-g++" ? " -mmcu=atmega2560" : "";
        for (const std::string standard : {"c++11", "gnu++11", "c++17"}) {
            // -c only compiles, so the harness needs no main and no millis.
            const std::string compile = compiler + target + " -std=" + standard + " -pedantic -Wall -Wextra -Werror -I" +
                                        folder.Path() + " -c " + harness + " -o " + folder.PathOf("harness.o");
            EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
        }
    }
}

// Names a zip made on Windows, a Shift_JIS file system or a prankster
// leaves: a '\' becomes a '/' of the URL path, and the dot rule holds for
// each part of it.
TEST(WebBundles, BundleHostileNamesIntoHeadersEveryCompilerTakes) {
    const TempFolder folder;
    // Note expected for every name that has a path part starting with '.'.
    const std::string dotPart = "a name whose URL path has a part starting with '.', left out";
    // Sixty CJK characters, each three bytes in UTF-8, give 180 bytes. Percent-escaped, as a
    // browser sends them, that is 540 characters before ".html".
    const std::string longName = [] {
        std::string name;
        for (int i = 0; i < 30; ++i) name += "名前";
        return name + ".html";
    }();
    // The four left-out names come in byte order of the name: 0x5c, 'd', 't', 0x95. The notes
    // string is built in this order and must equal the sorted notes on standard error.
    const std::vector<HostileName> names = {
        {"tri?\?\\page.html", "/tri?\?/page.html", ""},
        {"a?\?=b?\?(c?\?).html", "/a?\?=b?\?(c?\?).html", ""},
        {"end?\?", "/end?\?", ""},
        {"star*\\slash*", "/star*/slash*", ""},
        {"\\*open.txt", "//*open.txt", ""},
        {"two\\\\slashes.txt", "/two//slashes.txt", ""},
        {"quote\"back.html", "/quote\"back.html", ""},
        {"100% sure.txt", "/100% sure.txt", ""},
        {"\x95\x5cx.txt", "/\x95/x.txt", ""},  // Shift_JIS: its second byte is a backslash
        {longName, "/" + longName, ""},
        // Left out, as the notes are sorted: by name, byte by byte.
        {"\\.htpasswd", "", dotPart},
        {"dir\\.env", "", dotPart},
        {"tri?\?\\", "", "a name ending in '\\', which no URL can ask for, left out"},
        {"\x95\x5c.env", "", dotPart},
    };
    std::filesystem::create_directories(folder.PathOf("web"));
    std::string notes;
    for (const HostileName& entry : names) {
        // On a POSIX file system a backslash is an ordinary name byte, so these names exist as
        // written.
        const std::string path = folder.Write("web/" + entry.name, entry.name);
        if (!entry.note.empty()) {
            // Builds the exact stderr line for each left-out name, using the full path that Write
            // returned.
            notes += "varnelle-convert: " + path + ": " + entry.note + "\n";
        }
    }
    const CliRun run =
        RunCli({"--bundle", folder.PathOf("web"), "--output", folder.PathOf("web.h")}, "", folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The longest name, 60 characters escaped as a browser sends them, makes a large buffer for an Uno.
    EXPECT_EQ(run.err, notes + "varnelle-convert: " + folder.PathOf("web") +
                           ": warning: the longest URL path makes the serving code's request buffer 576 bytes on "
                           "the stack; an Uno has 2048 bytes of RAM in all\n");

    // Paths the folder walk never gives, written straight: comments of them must end at their lines too.
    std::string direct;
    // The writer functions hand their text in pieces. Returning true reports each piece as taken,
    // so the writes go on.
    const flash::TextSink sink = [&direct](std::string_view piece) {
        direct += piece;
        return true;
    };
    std::vector<flash::BundleAsset> assets;
    for (const std::string urlPath : {"/tri?\?/", "/back\\", "/end*/"}) {
        assets.push_back({urlPath, "text/plain", 1, false, "\"0\""});
    }
    // Start, then each file by index, then end: the header is built in that order.
    ASSERT_TRUE(flash::WriteBundleStart("direct", sink));
    for (std::size_t i = 0; i < assets.size(); ++i) {
        ASSERT_TRUE(flash::WriteBundleFile(i, assets[i], "x", sink));
    }
    ASSERT_TRUE(flash::WriteBundleEnd("direct", false, assets, sink));
    // Written beside web.h, so the harnesses can include it as "direct.h".
    folder.Write("direct.h", direct);

    // The stub Client gives the four members the serving code uses. Calling serve and find for
    // both bundles makes each compiler build that code in every dialect.
    CompileEverywhere(folder, folder.Write("everywhere.cpp", R"(#include "web.h"
#include "direct.h"
#include <stdint.h>
struct Client {
  int available() { return 0; }
  int read() { return -1; }
  bool connected() { return false; }
  size_t write(const uint8_t*, size_t size) { return size; }
};
int ServeAndFind() {
  Client client;
  web_serve(client);
  direct_serve(client);
  return web_find("/") != 0 || direct_find("/") != 0;
}
)"));
    // Also runs both headers through g_compiler in the three default dialects and collects every
    // asset they print.
    const std::map<std::string, PrintedAsset> bundled = CompileBundles(folder, {"web", "direct"});
    // The three hand-written assets are counted as served from the start.
    std::size_t served = assets.size();
    for (const HostileName& entry : names) {
        if (!entry.urlPath.empty()) {
            ++served;
            ASSERT_EQ(bundled.count(entry.urlPath), 1u) << entry.urlPath;
            const PrintedAsset& asset = bundled.at(entry.urlPath);
            // Each file's content is its own name, so this checks that the name-to-path mapping
            // points at the right file.
            EXPECT_EQ(asset.gzip ? Gunzip(asset.data) : asset.data, entry.name) << entry.urlPath;
        }
    }
    for (const flash::BundleAsset& asset : assets) {
        EXPECT_EQ(bundled.count(asset.urlPath), 1u) << asset.urlPath;
    }
    // Any asset beyond the expected ones, such as a left-out name, makes the counts differ.
    EXPECT_EQ(bundled.size(), served);
}

// Two bundles named alike in two .cpp files once linked, and one answered
// for the other; one header in two files held its data twice.
TEST(WebBundles, ABundleInTwoCppFilesFailsToLinkNamingWhyAndTwoNamesLinkTogether) {
    const TempFolder folder;
    // Each site gets two headers: one with the shared prefix web (site_web.h) and one with its own
    // name (a_a.h or b_b.h).
    for (const std::string site : {"a", "b"}) {
        std::filesystem::create_directories(folder.PathOf(site));
        folder.Write(site + "/index.html", "site " + site);
        for (const std::string& prefix : {std::string("web"), site}) {
            ASSERT_EQ(RunCli({"--bundle", folder.PathOf(site), "--name", prefix, "--output",
                              folder.PathOf(site + "_" + prefix + ".h")}, "", folder.Path()).exitCode, 0);
        }
    }
    // Writes a .cpp that includes one header and defines two functions, named from the first
    // letter of the file name, that look up "/" through the given prefix.
    const auto source = [&folder](const std::string& name, const std::string& header, const std::string& prefix) {
        return folder.Write(name, "#include \"" + header + "\"\nconst char* " + name.substr(0, 1) +
                                      "_index() { return " + prefix + "_find(\"/\")->path; }\n"
                                      "const unsigned char* " + name.substr(0, 1) + "_data() { return " + prefix +
                                      "_find(\"/\")->data; }\n");
    };
    // Prints the first six bytes of each site's index data, which is exactly "site a" or "site b".
    // It also defines millis for the serving code the headers carry.
    const std::string main = folder.Write("main.cpp", R"(#include <cstdio>
const unsigned char* a_data();
const unsigned char* b_data();
unsigned long millis() { return 0; }
int main() { std::printf("%.6s %.6s\n", a_data(), b_data()); }
)");
    // Compiles and links main with the two sources, sending the compiler's output to a file, and
    // returns the shell status.
    const auto link = [&](const std::string& a, const std::string& b, const std::string& output) {
        const std::string command = g_compiler + " -O0 -I" + folder.Path() + " " + main + " " + a + " " + b + " -o " +
                                    folder.PathOf("linked") + " > " + output + " 2>&1";
        return std::system(command.c_str());
    };
    const std::string said = folder.PathOf("said.txt");
    // The linker must name this symbol, so a prefix used in two .cpp files fails with a message
    // saying why.
    const std::string why = "multiple definition of `web_bundle_included_in_more_than_one_cpp_file'";
    // Two different folders bundled under the same prefix must not link.
    EXPECT_NE(link(source("a.cpp", "a_web.h", "web"), source("b.cpp", "b_web.h", "web"), said), 0);
    EXPECT_NE(ReadFileBytes(said).find(why), std::string::npos) << ReadFileBytes(said);
    // One header included from two .cpp files must not link either.
    EXPECT_NE(link(source("a.cpp", "a_web.h", "web"), source("b.cpp", "a_web.h", "web"), said), 0);
    EXPECT_NE(ReadFileBytes(said).find(why), std::string::npos) << ReadFileBytes(said);

    // Distinct prefixes link, and each site must find its own data, not the other's.
    ASSERT_EQ(link(source("a.cpp", "a_a.h", "a"), source("b.cpp", "b_b.h", "b"), said), 0) << ReadFileBytes(said);
    const std::string printed = folder.PathOf("printed.txt");
    ASSERT_EQ(std::system((folder.PathOf("linked") + " > " + printed).c_str()), 0);
    EXPECT_EQ(ReadFileBytes(printed), "site a site b\n");
}

TEST(WebBundles, ListFilesByPathAndChangeOnlyTheChangedFilesETag) {
    const TempFolder folder;
    // z.txt and a.txt share content; B.txt and b.txt differ only in case, which a case-insensitive
    // file system would merge.
    std::filesystem::create_directories(folder.PathOf("web/b"));
    folder.Write("web/b/z.txt", "same");
    folder.Write("web/a.txt", "same");
    folder.Write("web/B.txt", "before");
    folder.Write("web/b.txt", "other");
    // Regenerates web.h and compiles it in gnu++17 only.
    const auto bundle = [&folder] {
        EXPECT_EQ(RunCli({"--bundle", folder.PathOf("web"), "--output", folder.PathOf("web.h")}, "",
                         folder.Path()).exitCode, 0);
        return CompileBundles(folder, {"web"}, {"gnu++17"});
    };
    const std::map<std::string, PrintedAsset> before = bundle();
    // "before" and "after!" are both six bytes, so the ETag must come from content and not from
    // size alone.
    folder.Write("web/B.txt", "after!");
    const std::map<std::string, PrintedAsset> after = bundle();
    EXPECT_NE(before.at("/B.txt").etag, after.at("/B.txt").etag);
    EXPECT_EQ(after.at("/B.txt").data, "after!");
    // Rebundling leaves unchanged files' ETags as they were.
    EXPECT_EQ(before.at("/a.txt").etag, after.at("/a.txt").etag);
    EXPECT_EQ(before.at("/b/z.txt").etag, after.at("/b/z.txt").etag);
    // Files with different content get different ETags.
    EXPECT_NE(before.at("/a.txt").etag, before.at("/b.txt").etag);

    // The table itself is in byte order of the paths.
    const std::string header = ReadFileBytes(folder.PathOf("web.h"));
    std::vector<std::size_t> places;
    // Byte order puts 'B' (0x42) before 'a' (0x61). It also puts "/b.txt" before "/b/z.txt",
    // because '.' (0x2e) is below '/' (0x2f).
    for (const std::string path : {"\"/B.txt\"", "\"/a.txt\"", "\"/b.txt\"", "\"/b/z.txt\""}) {
        places.push_back(header.find(path));
        EXPECT_NE(places.back(), std::string::npos) << path;
    }
    // The first place each quoted path appears in the header must rise in that order.
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
}

}  // namespace
}  // namespace varnelle::test

int main(int argc, char** argv) {
    // Google Test takes its own flags out of argv first, so the loop sees only this program's
    // flags.
    testing::InitGoogleTest(&argc, argv);
    std::string program;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // rfind(prefix, 0) == 0 tests for a prefix. The substr offsets 15, 10 and 6 are the prefix
        // lengths.
        if (argument.rfind("--cli-fixtures=", 0) == 0) {
            varnelle::test::SetCliFixturesFolder(argument.substr(15));
        } else if (argument.rfind("--program=", 0) == 0) {
            program = argument.substr(10);
        } else if (argument.rfind("--cxx=", 0) == 0) {
            varnelle::test::g_compiler = argument.substr(6);
        }
    }
    // The program and compiler are required. Only the test that reads the board_ui fixtures needs
    // --cli-fixtures.
    if (program.empty() || varnelle::test::g_compiler.empty()) {
        std::fprintf(stderr, "usage: flash_arrays_tests --program=EXE --cxx=COMPILER --cli-fixtures=DIR\n");
        return 2;
    }
    // Every RunCli call launches the program set here.
    varnelle::test::SetCliPaths(program, "");
    return RUN_ALL_TESTS();
}
