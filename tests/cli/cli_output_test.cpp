/*
 * Tests that run the real converter as its own process through RunCli and compare what it gives
 * against fixture files, against the core converter's own output, and against the page rebuilt by
 * --decode. Each test makes a TempFolder that serves as the run's work folder, where standard
 * input, output and error are kept as files. Further tests check the exit code and message when
 * the input cannot be read and when writes fail on a full device or past a file size limit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "c_identifier.h"
#include "chunked_streams.h"
#include "cli_process.h"
#include "convert_style.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

using namespace std::string_literals;

// For each style, standard output must match the fixture text file named beside it byte for byte.
TEST(VarnelleConvert, WritesWhatTheFormCopiesForTheFixturePage) {
    const TempFolder folder;
    const std::string fixtures = FixturesFolder() + "/";
    const std::pair<std::string, std::string> styles[] = {{"string", "page_string.txt"},
                                                          {"char", "page_char.txt"}};
    for (const auto& [style, clipboard] : styles) {
        const CliRun run = RunCli({"--style", style, fixtures + "page.html"}, "", folder.Path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, ReadFileBytes(fixtures + clipboard)) << style;
    }
}

TEST(VarnelleConvert, DecodingTheStatementsGivesThePageAsReadingRebuildsIt) {
    const TempFolder folder;
    const std::string longLine(5000, 'w');
    // The s suffix makes the first literal a std::string of its full length, so the NUL byte and
    // everything after it stay in the page.
    const std::string page = folder.Write(
        "odd.html", "a\r\nb\rc\nd\0e\r\r\n\"q\" \\ 100%% %d\t\x82\xa0\n"s + longLine + "\nlast\x1Agone\n");
    // The expected text: CR LF and a lone CR each become LF, the NUL is dropped ("d\0e" gives
    // "de"), "\r\r\n" gives two line ends, and the text after \x1A is gone ("last\x1Agone\n" gives
    // "last\n").
    const std::string rebuilt = "a\nb\nc\nde\n\n\"q\" \\ 100%% %d\t\x82\xa0\n" + longLine + "\nlast\n";
    for (const std::string style : {"string", "char"}) {
        const std::string statements = folder.PathOf(style + ".inc");
        // ASSERT ends the test here, since decoding a file that was never written would only
        // report a second, misleading failure.
        ASSERT_EQ(RunCli({"--style", style, "--output", statements, page}, "", folder.Path()).exitCode, 0);
        const CliRun decoded = RunCli({"--decode", statements}, "", folder.Path());
        EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
        EXPECT_EQ(decoded.out, rebuilt) << style;
    }
}

// The form converts with the core alone, and must copy what the converter
// writes.
TEST(VarnelleConvert, WritesWhatTheCoreGivesForThePageInEveryStyle) {
    const TempFolder folder;
    // The backslash in "?\?=" keeps the compiler from reading a trigraph, so the page holds the
    // three characters ?, ? and =; the page ends without a line end.
    const std::string bytes = "<p class=\"x\">100%\\</p>\r\n?\?=\t\x82\xa0\x01\rlast"s + std::string(5000, 'w');
    const std::string page = folder.Write("index.html", bytes);
    for (const Style& style : kStyles) {
        const CliRun run = RunCli({"--style", std::string(style.name), page}, "", folder.Path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The expected text comes from the core through ConvertInChunks, given the identifier that
        // IdentifierFromPath makes from the page's path.
        EXPECT_EQ(run.out, ConvertInChunks(bytes, style.mode, bytes.size(), IdentifierFromPath(page))) << style.name;
    }
}

TEST(VarnelleConvert, TellsWhenTheInputCannotBeRead) {
    const TempFolder folder;
    const std::string page = folder.Write("locked.html", "<p>\n");
    // With every permission removed, a user such as root can still open the file, so the fopen
    // probe below skips the test in that case rather than let it fail.
    std::filesystem::permissions(page, std::filesystem::perms::none);
    if (std::FILE* file = std::fopen(page.c_str(), "rb")) {
        std::fclose(file);
        GTEST_SKIP() << "this user reads files that allow no reading";
    }
    const CliRun run = RunCli({page}, "", folder.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(MessageText(run.err), "varnelle-convert: " + page + ": permission denied\n");
}

#ifndef _WIN32
// A full disk cannot be made here on Windows; the device and the file size
// limit of POSIX systems stand in for it.
TEST(VarnelleConvert, AFullDeviceGivesAnErrorAndLeavesNoOutputFile) {
    const TempFolder folder;
    // A line longer than one read, then many short ones.
    std::string text = std::string(300000, 'x') + "\n";
    for (int line = 0; line < 5000; ++line) {
        text += "<p>" + std::to_string(line) + "</p>\n";
    }
    const std::string page = folder.Write("page.html", text);
    // Every write to /dev/full fails with no space left, so the program must exit with 1 and name
    // the device.
    const CliRun toDevice = RunCli({"--output", "/dev/full", page}, "", folder.Path());
    EXPECT_EQ(toDevice.exitCode, 1);
    EXPECT_EQ(toDevice.err, "varnelle-convert: /dev/full: no space left on the device\n");

    // The fourth argument sends standard output to /dev/full, so the message names standard output
    // instead of a path.
    const CliRun toStandardOutput = RunCli({page}, "", folder.Path(), "/dev/full");
    EXPECT_EQ(toStandardOutput.exitCode, 1);
    EXPECT_EQ(toStandardOutput.err, "varnelle-convert: standard output: no space left on the device\n");

    const std::string output = folder.Write("page.inc", "old");
    // Ignoring SIGXFSZ turns writing past the limit into a failed write.
    const std::string command = "ulimit -f 64; trap \"\" XFSZ; exec " + CliCommand({"--output", output, page}) +
                                " 2>" + folder.PathOf("stderr.txt");
    // ulimit -f 64 caps files the shell's children write at 64 blocks, less than this output; exec
    // replaces the shell, so the status is the program's own.
    const int status = std::system(("sh -c '" + command + "'").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadFileBytes(folder.PathOf("stderr.txt")), "varnelle-convert: " + output + ": file too large\n");
    // The failed run must keep the old output and remove its part file.
    EXPECT_EQ(ReadFileBytes(output), "old");
    EXPECT_FALSE(std::filesystem::exists(output + ".varnelle-part"));
}
#endif

}  // namespace
}  // namespace varnelle::test
