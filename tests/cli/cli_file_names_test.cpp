// A file name reaches its own file on every system. On Windows the command
// line comes as UTF-16: through the ANSI code page a name it cannot hold
// (é in code page 932) would become a look-alike (e), which names another
// file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "cli_process.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

std::filesystem::path PathOfUtf8(const std::string& path) {
    return std::filesystem::u8path(path);
}

void WriteUtf8Named(const std::string& path, const std::string& bytes) {
    std::ofstream(PathOfUtf8(path), std::ios::binary) << bytes;
}

std::string ReadUtf8Named(const std::string& path) {
    std::ifstream file(PathOfUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Statement(const std::string& line) {
    return "\thtml += \"" + line + "\\n\";\n";
}

// A message names the file as given. A console shows every name; standard
// error in a file, as here, is in the ANSI code page on Windows, where a
// character it lacks is a '?', never a look-alike.
std::string MessageName(const std::string& utf8) {
#ifdef _WIN32
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    std::string ansi(wide.size() * 2, '\0');
    ansi.resize(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                    ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr));
    return ansi;
#else
    return utf8;
#endif
}

TEST(VarnelleConvert, ReadsAndWritesFilesUnderTheirOwnNames) {
    const TempFolder folder;
    const std::string base = folder.Path() + "/";
    WriteUtf8Named(base + "e.html", "<p>plain</p>\n");
    WriteUtf8Named(base + "e.h", "the plain output");
    for (const std::string name : {"\xC3\xA9", "\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8"}) {  // é, ページ
        SCOPED_TRACE(name);
        const std::string page = base + name + ".html";
        const std::string output = base + name + ".h";
        WriteUtf8Named(page, "<p>" + name + "</p>\n");

        const CliRun toStandardOutput = RunCliUtf8({page}, folder.Path());
        EXPECT_EQ(toStandardOutput.exitCode, 0) << toStandardOutput.err;
        EXPECT_EQ(toStandardOutput.out, Statement("<p>" + name + "</p>"));

        const CliRun toFile = RunCliUtf8({"--output", output, page}, folder.Path());
        EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
        EXPECT_EQ(ReadUtf8Named(output), Statement("<p>" + name + "</p>"));
        EXPECT_EQ(ReadUtf8Named(base + "e.h"), "the plain output");

        const std::string missing = base + name + "-missing.html";
        const CliRun notThere = RunCliUtf8({missing}, folder.Path());
        EXPECT_EQ(notThere.exitCode, 1);
        EXPECT_EQ(MessageText(notThere.err),
                  "varnelle-convert: " + MessageName(missing) + ": no such file or folder\n");
    }
}

}  // namespace
}  // namespace varnelle::test
