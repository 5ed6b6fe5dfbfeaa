/*
 * Runs the converter's --gzip and --bundle modes in their own process and checks the headers,
 * messages and exit codes they give. Each test builds its inputs in a TempFolder, calls RunCli
 * with the arguments, an empty standard input and that folder, and compares standard output and
 * error with the text it expects. The refusal tests put an output file holding "old" in place
 * first, then check that it is unchanged and that no ".varnelle-part" file is left. The
 * Windows-only tests make, read and remove files through "\\?\" paths so that paths can pass 260
 * characters; the other tests make links, a named pipe and a socket with POSIX calls.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "cli_process.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

// Builds the one line every file message here takes: the program's name, the path, then the
// reason, ended by a newline.
std::string FileError(const std::string& path, const std::string& reason) {
    return "varnelle-convert: " + path + ": " + reason + "\n";
}

// One run whose standard output must match a fixture header byte for byte; input and fixture are
// both named relative to CliFixturesFolder().
struct SameBytesCase {
    std::vector<std::string> arguments;  // after the input, which is under the fixtures
    std::string input;
    std::string fixture;
};

// The fixtures were made by the native build; the same bytes from the
// Windows build show it lists, names, compresses and writes alike. Both
// build libdeflate, zlib and zopfli from the same source releases.
TEST(VarnelleConvert, WritesTheSameBundleAndGzipArrayOnEverySystem) {
    // Only the working folder is temporary; inputs and expected headers both come from the
    // fixtures.
    const TempFolder folder;
    const SameBytesCase cases[] = {
        {{"--bundle"}, "ウェブ", "web_bundle.h"},
        {{"--gzip"}, "ウェブ/index.html", "index_html_gz.h"},
        {{"--bundle"}, "board_ui", "board_ui.h"},
        {{"--smallest", "--bundle"}, "board_ui", "board_ui_smallest.h"},
        {{"--smallest", "--gzip"}, "board_ui/js/app.js", "app_js_gz_smallest.h"},
    };
    for (const SameBytesCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // The input is always the last argument. It goes through AnsiText, since two of the inputs
        // sit under a folder with a non-ASCII name.
        arguments.push_back(AnsiText(CliFixturesFolder() + "/" + c.input));
        const CliRun run = RunCli(arguments, "", folder.Path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Standard error must be empty as well: a warning or a note would fail the case even when
        // the header matches.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, ReadFileBytes(CliFixturesFolder() + "/" + c.fixture)) << c.fixture;
    }
}

// A refused run: the exit code it must give and its whole standard error.
struct BadInputCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
};

TEST(VarnelleConvert, RefusesBadGzipAndBundleInputAndLeavesTheOutputFileAlone) {
    const TempFolder folder;
    // A plain file, used where a folder or a different option is expected.
    const std::string page = folder.Write("page.html", "<p>\n");
    const std::string missing = folder.PathOf("missing");
    const std::string empty = folder.PathOf("empty");
    // The folder's only file sits in a folder whose name starts with '.', so it is not bundled and
    // "empty" has no files to bundle.
    std::filesystem::create_directories(folder.PathOf("empty/.git"));
    folder.Write("empty/.git/HEAD", "hidden, so the folder has no files");
    // This folder has an index.html, but only below the top level, which --spa refuses.
    const std::string noIndex = folder.PathOf("no-index");
    std::filesystem::create_directories(noIndex + "/docs");
    folder.Write("no-index/docs/index.html", "not at the top");
    // Sparse: refused by its size before a byte of it is read.
    const std::string huge = folder.Write("huge.bin", "");
    // 2 << 30 is 2147483648 bytes, the size the message quotes. resize_file sets the size without
    // writing any bytes.
    std::filesystem::resize_file(huge, std::uintmax_t{2} << 30);
    const std::string hugeFolder = folder.PathOf("big");
    std::filesystem::create_directories(hugeFolder);
    // The message names this file and not its folder, so the test keeps the file's full path.
    const std::string justTooLarge = (std::filesystem::path(hugeFolder) / "page.html").string();
    folder.Write("big/page.html", "");
    // 16 << 20 is 16777216, the flash limit in the message, so adding one byte gives 16777217, the
    // smallest size that is refused.
    std::filesystem::resize_file(justTooLarge, (std::uintmax_t{16} << 20) + 1);
    const std::string output = folder.Write("out.h", "old");
    // Each usage error (exit code 2) ends with this pointer to --help; file errors (exit code 1)
    // do not.
    const std::string usage = "; see 'varnelle-convert --help'\n";
    // Errors about options are checked together with file errors, and each case must leave the
    // output file exactly as it was.
    const BadInputCase cases[] = {
        {{"--bundle", missing}, 1, FileError(missing, "no such file or folder")},
        {{"--bundle", page}, 1, FileError(page, "not a folder")},
        {{"--bundle", empty}, 1, FileError(empty, "no files to bundle")},
        {{"--bundle", noIndex, "--spa"}, 1, FileError(noIndex, "--spa needs an index.html at the top of the folder")},
        {{"--spa", page}, 2, "varnelle-convert: --spa is for --bundle" + usage},
        {{"--gzip", missing}, 1, FileError(missing, "no such file or folder")},
        {{"--gzip", folder.Path()}, 1, FileError(folder.Path(), "is a folder")},
        {{"--gzip", "--style", "char", page}, 2, "varnelle-convert: --gzip takes no --style or --skip-other" + usage},
        {{"--bundle", noIndex, page}, 2, "varnelle-convert: --bundle takes a folder, not an input file" + usage},
        {{"--gzip", "--name", "2x", page}, 2, "varnelle-convert: --name '2x' is not a C identifier" + usage},
        {{"--gzip", "--name", "my__page", page}, 2,
         "varnelle-convert: --name 'my__page' is kept by C++ for itself (\"__\", or '_' and a capital)" + usage},
        {{"--bundle", empty, "--name", "_Web"}, 2,
         "varnelle-convert: --name '_Web' is kept by C++ for itself (\"__\", or '_' and a capital)" + usage},
        {{"--gzip", huge}, 1, FileError(huge, "2147483648 bytes, larger than any board's flash (16777216 bytes at most)")},
        {{"--bundle", hugeFolder}, 1,
         FileError(justTooLarge, "16777217 bytes, larger than any board's flash (16777216 bytes at most)")},
        {{"--smallest", page}, 2, "varnelle-convert: --smallest is for --gzip and --bundle" + usage},
    };
    for (const BadInputCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // Every case writes to the same existing file, so a run that wrote anything at all would
        // change "old".
        arguments.insert(arguments.begin(), {"--output", output});
        const CliRun run = RunCli(arguments, "", folder.Path());
        const std::string command = CliCommand(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << command;
        EXPECT_EQ(MessageText(run.err), c.err) << command;
        EXPECT_EQ(ReadFileBytes(output), "old") << command;
        // The converter writes to this side file before the real output, so one left behind would
        // mean a refused run still began writing.
        EXPECT_FALSE(std::filesystem::exists(output + ".varnelle-part")) << command;
    }
}

// Noise does not shrink, so 70,000 bytes of it pass the 64 KB an AVR
// board's near pointers reach; the header is still written.
TEST(VarnelleConvert, WarnsWhenABundlePassesWhatAvrNearPointersReach) {
    // NoiseBytes(70000, 1) gives 70000 bytes that do not compress. In the bundle they become 70080
    // bytes, which passes 65536.
    const TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("web"));
    folder.Write("web/noise.bin", NoiseBytes(70000, 1));
    const CliRun run = RunCli({"--bundle", folder.PathOf("web")}, "", folder.Path());
    // A warning still ends with exit code 0 and a header; only the standard error text shows it.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(MessageText(run.err),
              FileError(folder.PathOf("web"),
                        "warning: the bundle puts 70080 bytes in flash; on an AVR board (Uno, Mega) what lies past the "
                        "first 65536 bytes of flash is out of reach of the serving code"));
    EXPECT_NE(run.out.find("web_asset_count = 1;"), std::string::npos);
}

// Inflates a gzip stream (15 + 16 makes zlib expect a gzip wrapper) into a buffer one byte larger
// than the expected size, so a stream that gives back too much either fails to end or returns text
// longer than the page.
std::string Gunzip(const std::string& stream, std::size_t size) {
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    std::string out(size + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    // total_out is how many bytes the stream gave back. Resizing to it means a short stream makes
    // a shorter string that fails the comparison.
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// Compiling the arrays is proven natively; here a page long enough for the
// stream to end blocks early is read back on every system.
TEST(VarnelleConvert, GzipsALongPageIntoAStreamThatGivesItBack) {
    const TempFolder folder;
    std::string page;
    // A fixed seed and a linear congruential step make the same page on every run and every
    // system. The index (state >> 16) % 9 covers all nine words.
    std::uint32_t state = 7;
    const char* const words[] = {"<p>", "</p>\n", "温度", " class=\"x\"", "%d", "\\", "\x00", "abc", "\xff"};
    // 200000 bytes is long enough for the stream to end a block early, which is what this test is
    // here to cover.
    while (page.size() < 200000) {
        state = state * 1103515245u + 12345u;
        page += words[(state >> 16) % 9];
    }
    const std::string path = folder.Write("long.html", page);
    const CliRun run = RunCli({"--gzip", path}, "", folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // ArrayBytes takes the bytes back out of the array text. Its length must also be the value
    // written as long_html_gz_len.
    const std::string stream = ArrayBytes(run.out);
    EXPECT_NE(run.out.find("const unsigned int long_html_gz_len = " + std::to_string(stream.size()) + ";\n"),
              std::string::npos);
    EXPECT_EQ(Gunzip(stream, page.size()), page);
}

TEST(VarnelleConvert, GzipsStandardInputUnderThePageName) {
    const TempFolder folder;
    // With no input file the converter reads standard input, which is empty here, and names the
    // array "page".
    const CliRun run = RunCli({"--gzip"}, "", folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("const unsigned char page_gz[] PROGMEM = {\n", 0), 0u) << run.out;
    // 20 bytes is a gzip stream of no data: the ten-byte header, a two-byte empty final block and
    // the eight-byte trailer.
    EXPECT_NE(run.out.find("};\nconst unsigned int page_gz_len = 20;\n"), std::string::npos) << run.out;
}

// A name that ends in '_', from a file's name or given, is joined to what
// belongs to it by one '_': C++ keeps names with "__" for itself.
TEST(VarnelleConvert, JoinsNamesWithoutADoubleUnderscore) {
    const TempFolder folder;
    // A name that ends in '~' becomes a C name that ends in '_', which must still join "gz"
    // through one '_'.
    const std::string page = folder.Write("index.html~", "<p>\n");
    const CliRun named = RunCli({"--gzip", page}, "", folder.Path());
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.out.rfind("const unsigned char index_html_gz[] PROGMEM = {\n", 0), 0u) << named.out;
    EXPECT_NE(named.out.find("const unsigned int index_html_gz_len = "), std::string::npos) << named.out;
    // A name given with --name replaces the whole "index_html_gz" stem, so "page_" joined to "len"
    // gives "page_len".
    const CliRun given = RunCli({"--gzip", "--name", "page_", page}, "", folder.Path());
    EXPECT_NE(given.out.find("const unsigned int page_len = "), std::string::npos) << given.out;
    std::filesystem::create_directories(folder.PathOf("web"));
    folder.Write("web/index.html", "<p>\n");
    const CliRun bundle = RunCli({"--bundle", folder.PathOf("web"), "--name", "site_"}, "", folder.Path());
    EXPECT_EQ(bundle.exitCode, 0) << bundle.err;
    // No name anywhere in the bundle may hold "site__", the joins checked one by one below
    // included.
    EXPECT_EQ(bundle.out.find("site__"), std::string::npos);
    for (const char* name :
         {"namespace site_files {", "site_assets[]", "site_asset_count = 1;", "site_find(", "site_serve("}) {
        EXPECT_NE(bundle.out.find(name), std::string::npos) << name;
    }
}

#ifdef _WIN32
// Made and removed through "\\?\" paths: the C runtime's own folder calls
// stop at 260 characters.
std::wstring LongForm(const std::string& path) {
    // The "\\?\" form needs an absolute path with backslashes, which make_preferred supplies.
    return L"\\\\?\\" + std::filesystem::absolute(path).make_preferred().wstring();
}

void WriteLong(const std::string& path, const std::string& bytes) {
    const HANDLE file =
        CreateFileW(LongForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    // The bytes are written in one call, which is enough for the short pages written here.
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Deletes a tree bottom-up through wide calls that take a "\\?\" path, since a folder can be
// removed only once it is empty.
void RemoveLong(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // FindFirstFileW lists "." and ".."; following them would climb back up out of the
            // tree.
            if (name == L"." || name == L"..") {
                continue;
            }
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveLong(folder + L"\\" + name);
            } else {
                DeleteFileW((folder + L"\\" + name).c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

std::string ReadLong(const std::string& path) {
    const HANDLE file = CreateFileW(LongForm(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // Reads at most 64 KiB in one call, enough for these outputs. A file that cannot be opened
    // reads as empty.
    std::string bytes(1 << 16, '\0');
    DWORD read = 0;
    if (file != INVALID_HANDLE_VALUE) {
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
        CloseHandle(file);
    }
    bytes.resize(read);
    return bytes;
}

// A folder whose path passes 260 characters, made through "\\?\" paths.
std::string MakeLongFolder(const TempFolder& folder) {
    // The folder is made one level at a time, because CreateDirectoryW makes only the last part of
    // a path.
    std::string path = folder.PathOf("long");
    CreateDirectoryW(LongForm(path).c_str(), nullptr);
    while (path.size() < 300) {
        // Each step adds 41 characters, a backslash and a 40-character name, until the path
        // reaches 300 characters.
        path += "\\a_folder_name_of_forty_characters_each_";
        CreateDirectoryW(LongForm(path).c_str(), nullptr);
    }
    return path;
}

// The converter's own input and output reach as far as a bundle's files.
// Wine's plain paths pass 260 characters, which Windows' do not; a last
// folder whose name ends in a dot, which a plain path loses, shows here
// that a path that long goes through its "\\?\" form.
TEST(VarnelleConvert, ReadsAndWritesFilesWhosePathsPass260Characters) {
    const TempFolder folder;
    // A path given in "\\?\" form keeps a trailing dot, which is why the dot shows how the
    // converter reached the file.
    const std::string deep = MakeLongFolder(folder) + "\\ends_in_a_dot.";
    CreateDirectoryW(LongForm(deep).c_str(), nullptr);
    const std::string page = deep + "\\index.html";
    const std::string output = deep + "\\index.h";
    WriteLong(page, "<p>long</p>\n");
    const CliRun gzip = RunCli({"--gzip", "--output", output, page}, "", folder.Path());
    const std::string gzipped = ReadLong(output);
    const CliRun progmem = RunCli({"--style", "progmem", "--output", output, page}, "", folder.Path());
    const std::string converted = ReadLong(output);
    // Output and input name the same file, which is refused with exit code 2. The page must still
    // hold its text afterwards.
    const CliRun same = RunCli({"--output", page, page}, "", folder.Path());
    const std::string left = ReadLong(page);
    // The tree is removed through its long form before the checks; the expected values were read
    // into strings first.
    RemoveLong(LongForm(folder.PathOf("long")));
    EXPECT_EQ(gzip.exitCode, 0) << gzip.err;
    EXPECT_EQ(gzipped.rfind("const unsigned char index_html_gz[] PROGMEM = {\n", 0), 0u) << gzipped;
    EXPECT_EQ(progmem.exitCode, 0) << progmem.err;
    EXPECT_NE(converted.find("const char index_html[] PROGMEM =\n"), std::string::npos) << converted;
    EXPECT_NE(converted.find("<p>long</p>"), std::string::npos) << converted;
    EXPECT_EQ(same.exitCode, 2) << same.err;
    EXPECT_EQ(left, "<p>long</p>\n");
}

TEST(VarnelleConvert, BundlesAFolderWhosePathsPass260Characters) {
    const TempFolder folder;
    std::string web = folder.PathOf("web");
    CreateDirectoryW(LongForm(web).c_str(), nullptr);
    while (web.size() < 300) {
        web += "\\a_folder_name_of_forty_characters_each_";
        CreateDirectoryW(LongForm(web).c_str(), nullptr);
    }
    // A subfolder below the long path checks that URL paths are built from the part relative to
    // the bundle's top, such as "/css/site.css".
    CreateDirectoryW(LongForm(web + "\\css").c_str(), nullptr);
    WriteLong(web + "\\index.html", "<p>long</p>");
    WriteLong(web + "\\css\\site.css", "p{}");
    const CliRun run = RunCli({"--bundle", web}, "", folder.Path());
    RemoveLong(LongForm(folder.PathOf("web")));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("= \"/css/site.css\";"), std::string::npos);
    EXPECT_NE(run.out.find("= \"/index.html\";"), std::string::npos);
    EXPECT_NE(run.out.find("web_asset_count = 2;"), std::string::npos);
}
#endif

#ifndef _WIN32
// Links, pipes and sockets are made here with POSIX calls; the rules are the
// same on Windows.
TEST(VarnelleConvert, BundlesFilesAndLinksToFilesInsideTheFolderAndNotesWhatItLeavesOut) {
    const TempFolder folder;
    const std::string web = folder.PathOf("web");
    std::filesystem::create_directories(web + "/sub");
    folder.Write("web/page.html", "inside");
    folder.Write("web/.env", "KEY=secret");
    folder.Write("secret.txt", "outside");
    // Kept: a link to a file inside. Left out: a link leading outside, a link to a folder, a
    // dangling link and a link to a dot name.
    std::filesystem::create_symlink("page.html", web + "/home.html");
    std::filesystem::create_symlink("../secret.txt", web + "/secret.txt");
    std::filesystem::create_symlink("sub", web + "/loop");
    std::filesystem::create_symlink("gone.html", web + "/gone.html");
    std::filesystem::create_symlink(".env", web + "/env.txt");
    // A named pipe; opening it for reading would block, so the converter must leave it out by its
    // type.
    ASSERT_EQ(mkfifo((web + "/fifo").c_str(), 0600), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = web + "/sock";
    // Strictly less leaves at least one zero byte after the path in the zero-filled address.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket file in the folder; the socket stays open until after
    // both runs.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The header written into the folder is not bundled the second time.
    for (int run = 0; run < 2; ++run) {
        const CliRun bundle = RunCli({"--bundle", web, "--output", web + "/bundle.h"}, "", folder.Path());
        EXPECT_EQ(bundle.exitCode, 0) << bundle.err;
        // The notes come one per line, in the order of the names, all with exit code 0; the hidden
        // ".env" itself is left out with no note.
        EXPECT_EQ(bundle.err, FileError(web + "/env.txt", "a link to a name starting with '.', left out") +
                                  FileError(web + "/fifo", "a named pipe, left out") +
                                  FileError(web + "/gone.html", "a link that leads nowhere, left out") +
                                  FileError(web + "/loop", "a link to something other than a file, left out") +
                                  FileError(web + "/secret.txt", "a link that leads out of the folder, left out") +
                                  FileError(web + "/sock", "a socket, left out"));
    }
    close(listener);
    const std::string header = ReadFileBytes(web + "/bundle.h");
    // Only the two files survive, indexed in name order. Nothing from outside the folder or from
    // the header itself appears.
    EXPECT_NE(header.find("path_0[] VARNELLE_FLASH = \"/home.html\";"), std::string::npos);
    EXPECT_NE(header.find("path_1[] VARNELLE_FLASH = \"/page.html\";"), std::string::npos);
    EXPECT_EQ(header.find("secret"), std::string::npos);
    EXPECT_EQ(header.find("/bundle.h"), std::string::npos);
    EXPECT_NE(header.find("web_asset_count = 2;"), std::string::npos);
}

TEST(VarnelleConvert, RefusesANameNoUrlCanHoldAndTwoFilesForOneUrl) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("control"));
    // A file name holding a newline is allowed by POSIX but cannot go into a URL path.
    const std::string control = folder.Write("control/line\nbreak.html", "x");
    std::filesystem::create_directories(folder.PathOf("twice/a"));
    folder.Write("twice/a/b.html", "1");
    // On POSIX a backslash is an ordinary character in a file name, yet this file maps to the same
    // URL path as a/b.html.
    const std::string backslash = folder.Write("twice/a\\b.html", "2");
    // Five names of 210 characters: a request line longer than the serving code reads.
    std::string deep = "long";
    for (int i = 0; i < 5; ++i) {
        // Each level adds 211 characters of path, so the file's URL path is 5 × 211 + 11 = 1066
        // characters.
        deep += "/" + std::string(210, 'n');
    }
    std::filesystem::create_directories(folder.PathOf(deep));
    const std::string tooLong = folder.Write(deep + "/index.html", "far down");
    const std::string output = folder.Write("out.h", "old");
    const BadInputCase cases[] = {
        {{"--bundle", folder.PathOf("control")}, 1,
         FileError(control, "a name with a control character cannot be a URL path")},
        {{"--bundle", folder.PathOf("twice")}, 1, FileError(backslash, "two files have the URL path /a/b.html")},
        {{"--bundle", folder.PathOf("long")}, 1,
         FileError(tooLong, "a URL path so long that a request for it needs 1088 bytes, more than the 1024 the serving "
                            "code reads")},
    };
    for (const BadInputCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), {"--output", output});
        const CliRun run = RunCli(arguments, "", folder.Path());
        EXPECT_EQ(run.exitCode, c.exitCode) << CliCommand(arguments);
        // Standard error is compared as it is, without MessageText, since these messages hold only
        // the paths made here.
        EXPECT_EQ(run.err, c.err) << CliCommand(arguments);
        // A refused bundle must not touch the existing output.
        EXPECT_EQ(ReadFileBytes(output), "old");
    }
}
#endif

}  // namespace
}  // namespace varnelle::test
