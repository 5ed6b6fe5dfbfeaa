// A bundle's header records what it was made from; a rerun on the same
// files and options trusts that record and leaves the header, and a header
// comes out the same wherever and however it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli_process.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

namespace fs = std::filesystem;

void MakeWebFolder(const TempFolder& folder) {
    fs::remove_all(folder.PathOf("web"));
    fs::create_directories(folder.PathOf("web/css"));
    folder.Write("web/index.html", "<p>home</p>\n");
    folder.Write("web/css/site.css", "p{}\n");
}

void ReplaceIn(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadFileBytes(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary) << text;
}

struct RerunCase {
    std::string what;
    std::function<void(const TempFolder&)> change;
    std::vector<std::string> options;
    bool trusted;  // the header is left, even as edited
};

// The header is edited by hand after it is made: a rerun that leaves it so
// has trusted its record and not made it again; any change to what the
// record covers makes it again, as a first run would.
TEST(VarnelleConvert, ARerunLeavesAHeaderWhoseRecordMatchesAndRemakesAnyOther) {
    const TempFolder folder;
    const std::string header = folder.PathOf("out.h");
    const std::string edit = "web_asset_count = 2;";
    const RerunCase cases[] = {
        {"nothing changed", [](const TempFolder&) {}, {}, true},
        {"a file's bytes, not its size", [](const TempFolder& f) { f.Write("web/css/site.css", "q{}\n"); }, {}, false},
        {"a file added", [](const TempFolder& f) { f.Write("web/new.js", ""); }, {}, false},
        {"a file removed", [](const TempFolder& f) { fs::remove(f.PathOf("web/css/site.css")); }, {}, false},
        {"a file renamed",
         [](const TempFolder& f) { fs::rename(f.PathOf("web/css"), f.PathOf("web/style")); },
         {},
         false},
        {"another version's record",
         [&header](const TempFolder&) { ReplaceIn(header, "// varnelle-convert ", "// varnelle-convert 0."); },
         {},
         false},
        {"--spa", [](const TempFolder&) {}, {"--spa"}, false},
        {"--name", [](const TempFolder&) {}, {"--name", "ui"}, false},
        {"--smallest", [](const TempFolder&) {}, {"--smallest"}, false},
    };
    for (const RerunCase& c : cases) {
        MakeWebFolder(folder);
        fs::remove(header);
        ASSERT_EQ(RunCli({"--bundle", folder.PathOf("web"), "--output", header}, "", folder.Path()).exitCode, 0);
        ReplaceIn(header, edit, "web_asset_count = 7;");
        const std::string edited = ReadFileBytes(header);
        c.change(folder);
        std::vector<std::string> arguments = {"--bundle", folder.PathOf("web")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CliRun fresh = RunCli(arguments, "", folder.Path());
        arguments.insert(arguments.end(), {"--output", header});
        std::vector<std::string> check = arguments;
        check.push_back("--check");
        EXPECT_EQ(RunCli(check, "", folder.Path()).exitCode, c.trusted ? 0 : 1) << c.what;
        const CliRun rerun = RunCli(arguments, "", folder.Path());
        EXPECT_EQ(rerun.exitCode, 0) << c.what << rerun.err;
        EXPECT_EQ(ReadFileBytes(header), c.trusted ? edited : fresh.out) << c.what;
    }
}

// The warning a first run gives comes again when a rerun leaves the header.
TEST(VarnelleConvert, ARerunThatLeavesTheHeaderWarnsAsTheFirstRunDid) {
    const TempFolder folder;
    fs::create_directories(folder.PathOf("web"));
    folder.Write("web/noise.bin", NoiseBytes(70000, 1));
    const std::vector<std::string> arguments = {"--bundle", folder.PathOf("web"), "--output", folder.PathOf("out.h")};
    const CliRun first = RunCli(arguments, "", folder.Path());
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_NE(first.err, "");
    fs::last_write_time(folder.PathOf("out.h"), fs::file_time_type::clock::now() - std::chrono::hours(48));
    const fs::file_time_type made = fs::last_write_time(folder.PathOf("out.h"));
    const CliRun again = RunCli(arguments, "", folder.Path());
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, first.err);
    EXPECT_EQ(fs::last_write_time(folder.PathOf("out.h")), made);
}

#ifndef _WIN32
// nullptr: the locale the tests started in.
void SetLocale(const char* locale) {
    if (locale) {
        setenv("LC_ALL", locale, 1);
    } else {
        unsetenv("LC_ALL");
    }
}
#else
// Windows takes no locale from the environment: the tests' own run, in the
// Japanese code page, is the other locale here.
void SetLocale(const char*) {}
#endif

// The board UI copied twice, its files made in opposite orders and with
// other times, then bundled from other working folders and locales: always
// the fixture's bytes, which the other system made too.
TEST(VarnelleConvert, WritesTheSameBundleWhateverTheFileTimesOrderWorkingFolderAndLocale) {
    const TempFolder folder;
    const fs::path source = CliFixturesFolder() + "/board_ui";
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), source));
        }
    }
    std::sort(files.begin(), files.end());
    const auto copyTo = [&](const std::string& name, bool reversed, std::chrono::hours age) {
        std::vector<fs::path> order = files;
        if (reversed) {
            std::reverse(order.begin(), order.end());
        }
        std::chrono::minutes older(0);
        for (const fs::path& file : order) {
            const fs::path to = fs::path(folder.PathOf(name)) / file;
            fs::create_directories(to.parent_path());
            fs::copy_file(source / file, to);
            fs::last_write_time(to, fs::file_time_type::clock::now() - age - ++older);
        }
    };
    copyTo("a", false, std::chrono::hours(0));
    copyTo("b", true, std::chrono::hours(1000));
    const std::string fixture = ReadFileBytes(CliFixturesFolder() + "/board_ui.h");
    const fs::path saved = fs::current_path();
    struct Run {
        std::string workingFolder;
        std::string bundle;
        const char* locale;
    };
    const Run runs[] = {
        {folder.Path(), "a", "C"},
        {folder.PathOf("b"), ".", "ja_JP.UTF-8"},
        {folder.PathOf("b/css"), folder.PathOf("b"), "de_DE.UTF-8"},
    };
    for (const Run& run : runs) {
        fs::current_path(run.workingFolder);
        SetLocale(run.locale);
        const CliRun bundle = RunCli({"--bundle", run.bundle}, "", folder.Path());
        fs::current_path(saved);
        EXPECT_EQ(bundle.exitCode, 0) << bundle.err;
        EXPECT_TRUE(bundle.out == fixture) << run.workingFolder << " " << run.bundle << " " << run.locale;
    }
    SetLocale(nullptr);
}

}  // namespace
}  // namespace varnelle::test
