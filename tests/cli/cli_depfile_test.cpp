// --depfile: what it lists in every mode, how it names awkward paths, that
// make and Ninja read it back, and that it and the output stay in step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "path_text.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace varnelle::test {
namespace {

namespace fs = std::filesystem;

// Runs the tests' commands from a folder, so that the depfiles name
// relative paths, alike on every system.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder) : saved_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(saved_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path saved_;
};

// A web folder with a file whose name holds what make and Ninja read
// specially; Windows allows all of it.
void MakeWebFolder(const TempFolder& folder) {
    fs::create_directories(folder.PathOf("web/sub dir"));
    folder.Write("web/index.html", "<p>home</p>\n");
    // Named from UTF-8, which Windows' narrow calls would take as ANSI.
    const fs::path name = PathFromArgument(folder.Path()) / PathFromArgument("web/sub dir/a b#c$d 日本.css");
    std::ofstream(name, std::ios::binary) << "p{}\n";
}

const std::string kBundleDepfile =
    "out.h: web web/sub\\ dir web/index.html web/sub\\ dir/a\\ b\\#c$$d\\ 日本.css\n"
    "web:\n"
    "web/sub\\ dir:\n"
    "web/index.html:\n"
    "web/sub\\ dir/a\\ b\\#c$$d\\ 日本.css:\n";

struct DepfileCase {
    std::vector<std::string> arguments;
    std::string depfile;
};

TEST(VarnelleConvert, WritesADepfileNamingTheOutputAndEveryFileItReadInEveryMode) {
    const TempFolder folder;
    MakeWebFolder(folder);
    folder.Write("page.inc", "\thtml += \"<p>\\n\";\n");
    const WorkingFolder inFolder(folder.Path());
    const std::string page = "page.inc: web/index.html\nweb/index.html:\n";
    const DepfileCase cases[] = {
        {{"--output", "page.inc", "web/index.html"}, page},
        {{"--style", "char", "--output", "page.inc", "web/index.html"}, page},
        {{"--style", "progmem", "--output", "page.inc", "web/index.html"}, page},
        {{"--decode", "--output", "page.html", "page.inc"}, "page.html: page.inc\npage.inc:\n"},
        {{"--gzip", "--output", "out #1.h", "web/index.html"}, "out\\ \\#1.h: web/index.html\nweb/index.html:\n"},
        {{"--output", "page.inc", "-"}, "page.inc:\n"},
        {{"--bundle", "web", "--output", "out.h"}, kBundleDepfile},
        {{"--bundle", "web", "--smallest", "--spa", "--name", "ui", "--output", "out.h"}, kBundleDepfile},
    };
    for (const DepfileCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), {"--depfile", "deps.d"});
        const CliRun run = RunCliUtf8(arguments, folder.Path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadFileBytes("deps.d"), c.depfile) << CliCommand(arguments);
        fs::remove("deps.d");
        // The decoding case reads what this one wrote.
        if (c.arguments[0] == "--decode") {
            folder.Write("page.inc", "\thtml += \"<p>\\n\";\n");
        }
    }
}

// Neither the header nor its depfile is taken into the bundle when they are
// written inside the folder.
TEST(VarnelleConvert, LeavesTheHeaderAndItsDepfileOutOfTheBundle) {
    const TempFolder folder;
    MakeWebFolder(folder);
    const WorkingFolder inFolder(folder.Path());
    for (int run = 0; run < 2; ++run) {
        const CliRun bundle =
            RunCliUtf8({"--bundle", "web", "--output", "web/out.h", "--depfile", "web/out.d"}, folder.Path());
        EXPECT_EQ(bundle.exitCode, 0) << bundle.err;
    }
    EXPECT_EQ(ReadFileBytes("web/out.d"), "web/" + kBundleDepfile);
    EXPECT_NE(ReadFileBytes("web/out.h").find("web_asset_count = 2;"), std::string::npos);
}

struct BadDepfileCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
};

// A depfile that cannot be written fails the run and the output is not
// written either, so that a build never holds a new header with an old
// list of what it was made from.
TEST(VarnelleConvert, WritesNeitherOutputNorDepfileWhenTheDepfileCannotBeWritten) {
    const TempFolder folder;
    MakeWebFolder(folder);
    folder.Write("out.h", "old");
    const WorkingFolder inFolder(folder.Path());
    const std::string usage = "; see 'varnelle-convert --help'\n";
    const BadDepfileCase cases[] = {
        {{"--depfile", "missing/out.d", "--output", "out.h", "--bundle", "web"},
         1,
         "varnelle-convert: missing/out.d: no such file or folder\n"},
        {{"--depfile", "missing/out.d", "--output", "out.h", "--gzip", "web/index.html"},
         1,
         "varnelle-convert: missing/out.d: no such file or folder\n"},
        {{"--depfile", "web", "--output", "out.h", "web/index.html"}, 1, "varnelle-convert: web: is a folder\n"},
        {{"--depfile", "out.d", "web/index.html"},
         2,
         "varnelle-convert: --depfile needs --output, the file it names" + usage},
        {{"--depfile", "out.d", "--output", "-", "--bundle", "web"},
         2,
         "varnelle-convert: --depfile needs --output, the file it names" + usage},
        {{"--depfile", "out.h", "--output", "out.h", "--bundle", "web"},
         2,
         "varnelle-convert: --depfile and --output name one file" + usage},
    };
    for (const BadDepfileCase& c : cases) {
        const CliRun run = RunCliUtf8(c.arguments, folder.Path());
        const std::string command = CliCommand(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << command;
        EXPECT_EQ(MessageText(run.err), c.err) << command;
        EXPECT_EQ(ReadFileBytes("out.h"), "old") << command;
        EXPECT_FALSE(fs::exists("out.d")) << command;
        EXPECT_FALSE(fs::exists("out.h.varnelle-part")) << command;
    }
}

#ifndef _WIN32
int ShellStatus(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each input made newer than the header, then deleted: GNU make and Ninja,
// reading the depfile, each time want the header made again (and never
// stop at a missing input); with the inputs as they were, neither does.
// A ':' in a name is for these systems only: Windows allows none.
TEST(VarnelleConvert, MakeAndNinjaReadTheDepfileBack) {
    const TempFolder folder;
    MakeWebFolder(folder);
    folder.Write("web/sub dir/x:y.js", "1;\n");
    const WorkingFolder inFolder(folder.Path());
    // Ninja takes its depfile into its own log and deletes it: each has its own.
    const auto convert = [](const std::string& depfile) {
        return CliCommand({"--bundle", "web", "--output", "out.h", "--depfile", depfile});
    };
    folder.Write("Makefile", "out.h:\n\t" + convert("make.d") + "\n-include make.d\n");
    folder.Write("build.ninja", "rule bundle\n  command = " + convert("ninja.d") +
                                    "\n  depfile = ninja.d\n  deps = gcc\nbuild out.h: bundle\n");
    ASSERT_EQ(ShellStatus("make -s >/dev/null && ninja >/dev/null"), 0);
    const std::string upToDate = "make -q && ninja -n | grep -q 'no work to do'";
    const std::string makeWants = "make -q; [ $? = 1 ]";
    const std::string ninjaWants = "ninja -n | grep -q 'bundle'";
    ASSERT_EQ(ShellStatus(upToDate), 0);
    const char* const inputs[] = {"web/sub dir/a b#c$d 日本.css", "web/sub dir/x:y.js", "web/index.html"};
    for (const std::string input : inputs) {
        fs::last_write_time(input, fs::last_write_time("out.h") + std::chrono::hours(1));
        EXPECT_EQ(ShellStatus(makeWants), 0) << input;
        EXPECT_EQ(ShellStatus(ninjaWants), 0) << input;
        fs::remove(input);
        EXPECT_EQ(ShellStatus(makeWants), 0) << input;
        EXPECT_EQ(ShellStatus(ninjaWants), 0) << input;
    }
}
#endif

}  // namespace
}  // namespace varnelle::test
