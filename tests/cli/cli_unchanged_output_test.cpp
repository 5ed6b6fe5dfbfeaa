// An output file that already holds the result is left as it is, time and
// all; --check only tells whether it does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

namespace fs = std::filesystem;

// A time long past, which a file written by a run cannot have.
const fs::file_time_type kLongAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);

std::string Message(const std::string& path, const std::string& text) {
    return "varnelle-convert: " + path + ": " + text + "\n";
}

struct ModeCase {
    std::vector<std::string> arguments;  // the input is added after them
    std::string input;                   // a file of the folder, or a folder for --bundle
    std::string changed;                 // the file then changed
    std::string changedBytes;
};

// Each mode run again on the same input leaves the file; on a changed one,
// replaces it. --check says which, and writes nothing.
TEST(VarnelleConvert, LeavesAnOutputThatHoldsTheResultAndCheckTellsWhetherItDoes) {
    const TempFolder folder;
    fs::create_directories(folder.PathOf("web/css"));
    folder.Write("web/index.html", "<p>home</p>\n");
    folder.Write("web/css/site.css", "p{color:red}\n");
    folder.Write("page.inc", "\thtml += \"<p>\\n\";\n");
    const std::string output = folder.PathOf("out.h");
    const std::string otherPage = "<p>other</p>\n";
    const ModeCase cases[] = {
        {{}, "web/index.html", "web/index.html", otherPage},
        {{"--style", "char"}, "web/index.html", "web/index.html", otherPage},
        {{"--style", "progmem"}, "web/index.html", "web/index.html", otherPage},
        {{"--decode"}, "page.inc", "page.inc", "\thtml += \"<b>\\n\";\n"},
        {{"--gzip"}, "web/index.html", "web/index.html", otherPage},
        {{"--bundle"}, "web", "web/css/site.css", "p{}\n"},
    };
    const std::string outOfDate = Message(output, "out of date (the command without --check writes it)");
    for (const ModeCase& c : cases) {
        const std::string input = folder.PathOf(c.input);
        std::vector<std::string> write = c.arguments;
        write.insert(write.end(), {input, "--output", output});
        std::vector<std::string> check = write;
        check.push_back("--check");
        const std::string command = CliCommand(write);
        fs::remove(output);
        EXPECT_EQ(MessageText(RunCli(check, "", folder.Path()).err),
                  Message(output, "missing (the command without --check writes it)"))
            << command;
        EXPECT_FALSE(fs::exists(output)) << command;

        ASSERT_EQ(RunCli(write, "", folder.Path()).exitCode, 0) << command;
        const std::string result = ReadFileBytes(output);
        fs::last_write_time(output, kLongAgo);
        const fs::file_time_type made = fs::last_write_time(output);  // as precise as the file system keeps it
        const CliRun again = RunCli(write, "", folder.Path());
        EXPECT_EQ(again.exitCode, 0) << command;
        EXPECT_EQ(again.err, "") << command;
        std::vector<std::string> verbose = write;
        verbose.push_back("--verbose");
        EXPECT_EQ(MessageText(RunCli(verbose, "", folder.Path()).err), Message(output, "unchanged, left as it was"))
            << command;
        const CliRun same = RunCli(check, "", folder.Path());
        EXPECT_EQ(same.exitCode, 0) << command;
        EXPECT_EQ(same.err, "") << command;
        EXPECT_EQ(fs::last_write_time(output), made) << command;

        // Longer than the result, or only its start: either is replaced.
        for (const std::string& old : {result + "\n", result.substr(0, result.size() / 2)}) {
            folder.Write("out.h", old);
            const CliRun differs = RunCli(check, "", folder.Path());
            EXPECT_EQ(differs.exitCode, 1) << command;
            EXPECT_EQ(MessageText(differs.err), outOfDate) << command;
            EXPECT_EQ(ReadFileBytes(output), old) << command;
            EXPECT_EQ(RunCli(write, "", folder.Path()).exitCode, 0) << command;
            EXPECT_EQ(ReadFileBytes(output), result) << command;
        }

        const std::string before = ReadFileBytes(folder.PathOf(c.changed));
        folder.Write(c.changed, c.changedBytes);
        EXPECT_EQ(RunCli(check, "", folder.Path()).exitCode, 1) << command;
        EXPECT_EQ(ReadFileBytes(output), result) << command;
        EXPECT_EQ(RunCli(write, "", folder.Path()).exitCode, 0) << command;
        EXPECT_NE(ReadFileBytes(output), result) << command;
        EXPECT_NE(fs::last_write_time(output), made) << command;
        folder.Write(c.changed, before);
        EXPECT_FALSE(fs::exists(output + ".varnelle-part")) << command;
    }
}

TEST(VarnelleConvert, CheckNeedsAnOutputAndWritesNoDepfile) {
    const TempFolder folder;
    const std::string page = folder.Write("page.html", "<p>\n");
    const std::string output = folder.PathOf("page.inc");
    const std::string depfile = folder.PathOf("page.d");
    const CliRun noOutput = RunCli({"--check", page}, "", folder.Path());
    EXPECT_EQ(noOutput.exitCode, 2);
    EXPECT_EQ(MessageText(noOutput.err),
              "varnelle-convert: --check needs --output, the file to compare with; see 'varnelle-convert --help'\n");
    ASSERT_EQ(RunCli({"--output", output, page}, "", folder.Path()).exitCode, 0);
    const CliRun check = RunCli({"--check", "--depfile", depfile, "--output", output, page}, "", folder.Path());
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_FALSE(fs::exists(depfile));
}

}  // namespace
}  // namespace varnelle::test
