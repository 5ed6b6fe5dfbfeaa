/*
 * Runs the varnelle-convert command line as a process in a temporary folder and checks its exit
 * code, its standard output and the message text of its standard error. The cases cover converting
 * a page to the string, char and progmem styles and decoding them back. They also cover usage
 * errors (exit 2), failures on files and input (exit 1), the version and help text, the Uno size
 * warnings, and that the output file is written only on success and never over the input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli_process.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

// The page has a quote, a percent sign, a backslash, a CRLF line end and a last line with no line
// end, so every escape and line-end rule shows in the expected output.
const std::string kPage = "<p class=\"x\">100%\\</p>\r\nlast";
// Each line becomes one escaped statement ending in \n, the unterminated last line included, so
// CRLF comes out as a plain \n.
const std::string kStringLines =
    "\thtml += \"<p class=\\\"x\\\">100%\\\\</p>\\n\";\n"
    "\thtml += \"last\\n\";\n";
// The char style also doubles % because the text passes through sprintf.
const std::string kCharLines =
    "\tsprintf( b,\"<p class=\\\"x\\\">100%%\\\\</p>\\n\");\tp = strcat( p, b);\n"
    "\tsprintf( b,\"last\\n\");\tp = strcat( p, b);\n";
// Default names follow the input: page.html gives page_html, and standard input gives page. The
// array ends with an empty "" piece.
std::string ProgmemLines(const std::string& name) {
    return "const char " + name + "[] PROGMEM =\n"
           "  \"<p class=\\\"x\\\">100%\\\\</p>\\n\"\n"
           "  \"last\\n\"\n"
           "  \"\";\n";
}
const std::string kSketch = "String html;\n" + kStringLines + "}\n";
// As the Arduino IDE's auto-format leaves it: indented with two spaces, a
// blank after a statement.
const std::string kFormattedSketch =
    "void setup() {\n"
    "  html += \"<p class=\\\"x\\\">100%\\\\</p>\\n\"; \n"
    "  html += \"last\\n\";\n"
    "}\n";
// Callers prefix the source's name, so one text serves a file or standard input.
const std::string kNoStatement = ": no line is a statement of any style, so there is no page to write\n";
// Decoding writes \n line ends, so the CRLF is not restored and the last line gains a line end.
const std::string kRebuiltPage = "<p class=\"x\">100%\\</p>\nlast\n";

struct CommandCase {
    std::vector<std::string> arguments;
    // A case with no input file argument, or with "-", reads this text.
    std::string input;  // on standard input
    // 0 on success, 1 when input or files fail, 2 for a usage error.
    int exitCode;
    std::string out;
    // Compared after MessageText, not as raw bytes.
    std::string err;
};

// The form every exit-2 case expects.
std::string Usage(const std::string& problem) {
    return "varnelle-convert: " + problem + "; see 'varnelle-convert --help'\n";
}

TEST(VarnelleConvert, AnswersEachCommandLineWithItsOutputStatusAndMessage) {
    const TempFolder folder;
    const std::string page = folder.Write("page.html", kPage);
    const std::string sketch = folder.Write("sketch.ino", kSketch);
    const std::string missing = folder.PathOf("missing.html");
    const std::string work = folder.Path();
    const CommandCase cases[] = {
        {{page}, "", 0, kStringLines, ""},
        {{"--style", "string", page}, "", 0, kStringLines, ""},
        {{"--style", "char", page}, "", 0, kCharLines, ""},
        {{"--style=char", page}, "", 0, kCharLines, ""},
        {{}, kPage, 0, kStringLines, ""},
        {{"--style", "char", "-"}, kPage, 0, kCharLines, ""},
        {{"--output", "-", page}, "", 0, kStringLines, ""},
        {{"--style", "progmem", page}, "", 0, ProgmemLines("page_html"), ""},
        {{"--style", "progmem"}, kPage, 0, ProgmemLines("page"), ""},
        {{"--style=progmem", "--name", "home_page", "-"}, kPage, 0, ProgmemLines("home_page"), ""},
        {{"--decode"}, "#include <Arduino.h>\n" + ProgmemLines("page"), 1, "",
         "varnelle-convert: standard input:1: not a statement of any style (--skip-other leaves such lines "
         "out)\n"},
        {{"--decode", "--skip-other"}, "#include <Arduino.h>\r\n" + ProgmemLines("page"), 0, kRebuiltPage, ""},
        {{"--decode", "-"}, kCharLines, 0, kRebuiltPage, ""},
        {{"--decode", "--skip-other", sketch}, "", 0, kRebuiltPage, ""},
        {{"--decode", "--skip-other"}, kFormattedSketch, 0, kRebuiltPage, ""},
        {{"--decode", "--skip-other"},
         ProgmemLines("page") + "const char* const names[] = {\n  \"one\",\n  \"two\"\n};\n",
         0,
         kRebuiltPage,
         ""},
        {{"--decode", "--skip-other"}, "void setup() {}\n", 1, "", "varnelle-convert: standard input" + kNoStatement},
        {{"--decode"}, "", 0, "", ""},
        {{"--decode", sketch}, "", 1, "",
         "varnelle-convert: " + sketch + ":1: not a statement of any style (--skip-other leaves such lines out)\n"},
        {{"--decode"}, kStringLines + "\n", 1, "",
         "varnelle-convert: standard input:3: not a statement of any style (--skip-other leaves such lines "
         "out)\n"},
        {{missing}, "", 1, "", "varnelle-convert: " + missing + ": no such file or folder\n"},
        {{"--decode", missing}, "", 1, "", "varnelle-convert: " + missing + ": no such file or folder\n"},
        {{work}, "", 1, "", "varnelle-convert: " + work + ": is a folder\n"},
        {{"--output", work, page}, "", 1, "", "varnelle-convert: " + work + ": is a folder\n"},
        {{"--style", "pascal", page}, "", 2, "", Usage("unknown style 'pascal' (string, char or progmem)")},
        {{"--name", "home", page}, "", 2, "", Usage("--name is for --style progmem, --gzip and --bundle")},
        {{"--style", "progmem", "--name", "9lives", page}, "", 2, "", Usage("--name '9lives' is not a C identifier")},
        {{"--style", "progmem", "--name", "class", page}, "", 2, "", Usage("--name 'class' is a keyword of C or C++")},
        {{"--style"}, "", 2, "", Usage("option '--style' needs a value")},
        {{"--output="}, "", 2, "", Usage("option '--output' needs a value")},
        {{"--bogus", page}, "", 2, "", Usage("unknown option '--bogus'")},
        {{page, page}, "", 2, "", Usage("more than one input file")},
        {{"--decode", "--style", "char"}, "", 2, "", Usage("--style is for converting; decoding reads every style")},
        {{"--skip-other", page}, "", 2, "", Usage("--skip-other is for decoding")},
    };
    for (const CommandCase& c : cases) {
        // Every run uses the temporary folder as its working folder.
        const CliRun run = RunCli(c.arguments, c.input, work);
        // The command text labels each failed expectation so the failing case can be found.
        const std::string command = CliCommand(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << command;
        EXPECT_EQ(run.out, c.out) << command;
        EXPECT_EQ(MessageText(run.err), c.err) << command;
    }
}

TEST(VarnelleConvert, ShowsItsVersionAndHelpWithBothUsesAndExamples) {
    const TempFolder folder;
    const CliRun version = RunCli({"--version"}, "", folder.Path());
    EXPECT_EQ(version.exitCode, 0);
    // MessageText is applied to standard output here as well.
    EXPECT_EQ(MessageText(version.out), "varnelle-convert 1.1.0.1\n");
    const CliRun run = RunCli({"--help"}, "", folder.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Usage: varnelle-convert [--style string|char] [--output FILE] [FILE | -]"),
              std::string::npos);
    EXPECT_NE(run.out.find("varnelle-convert --decode"), std::string::npos);
    EXPECT_NE(run.out.find("varnelle-convert --style progmem [--name NAME]"), std::string::npos);
    EXPECT_NE(run.out.find("Examples:"), std::string::npos);
}

// An Uno's 2 KB of RAM hold the String and char styles' text and the page
// built from it: a page bigger than that is converted all the same, with a
// warning that names the way out.
TEST(VarnelleConvert, WarnsWhenAPageIsTooBigForAnUnoInTheStyle) {
    const TempFolder folder;
    // A page of exactly size bytes, in lines of 80.
    const auto pageOf = [&folder](std::size_t size) {
        std::string page;
        while (page.size() < size) {
            const std::size_t rest = size - page.size();
            page += rest > 80 ? "<p class=\"row\">" + std::string(60, 'x') + "</p>\n" : std::string(rest - 1, 'y') + "\n";
        }
        return folder.Write("page" + std::to_string(size) + ".html", page);
    };
    const auto warning = [&folder](const std::string& file, const std::string& limit, const std::string& style) {
        return "varnelle-convert: " + folder.PathOf(file) + ": warning: the page is larger than the " + limit +
               " bytes an Arduino Uno with an Ethernet shield serves whole in the " + style +
               " style; --style progmem keeps it in flash\n";
    };
    // Each limit is tested at its edge: 700 passes and 701 warns in the String style, and 650 and
    // 651 do the same in the char style. Progmem never warns, even at 300000 bytes.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{pageOf(700)}, ""},
        {{pageOf(701)}, warning("page701.html", "700", "String")},
        {{"--style", "char", pageOf(650)}, ""},
        {{"--style", "char", pageOf(651)}, warning("page651.html", "650", "char")},
        {{pageOf(300000)}, warning("page300000.html", "700", "String")},
        {{"--style", "progmem", pageOf(300000)}, ""},
    };
    for (const auto& [arguments, err] : cases) {
        const CliRun run = RunCli(arguments, "", folder.Path());
        EXPECT_EQ(run.exitCode, 0) << CliCommand(arguments);
        // The page is converted all the same; the warning does not stop output.
        EXPECT_FALSE(run.out.empty()) << CliCommand(arguments);
        EXPECT_EQ(MessageText(run.err), err) << CliCommand(arguments);
    }
}

TEST(VarnelleConvert, WritesTheOutputFileOnlyWhenAllWentWell) {
    const TempFolder folder;
    const std::string page = folder.Write("page.html", kPage);
    const std::string output = folder.Write("page.inc", "old");
    // The first run replaces the old bytes.
    EXPECT_EQ(RunCli({"--output", output, page}, "", folder.Path()).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(output), kStringLines);

    // Decoding an HTML page fails at its first line, so the output keeps the last run's content
    // and no .varnelle-part file remains.
    const CliRun failed = RunCli({"--decode", "--output", output, page}, "", folder.Path());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(ReadFileBytes(output), kStringLines);
    EXPECT_FALSE(std::filesystem::exists(output + ".varnelle-part"));
}

// Written over, the input would be lost: refused in every mode before
// anything is written, whether the input is named as the output, read from
// standard input, or reached under another name.
TEST(VarnelleConvert, RefusesAnOutputThatIsItsInput) {
    const TempFolder folder;
    const std::string page = folder.Write("page.html", kPage);
    // The length 16 is given so the NUL bytes inside are kept.
    const std::string logoBytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    const std::string logo = folder.Write("logo.png", logoBytes);
    const std::string stdinFile = folder.PathOf("stdin.txt");  // where RunCli puts standard input
    const std::string linked = folder.PathOf("linked.html");
    std::error_code noLink;
    // Hard links can fail on some file systems; the linked cases are added only when the link was
    // made.
    std::filesystem::create_hard_link(page, linked, noLink);
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
        std::string outputBytes;  // what the output still holds
    };
    std::vector<Case> cases = {
        {{"--output", page, page}, page, kPage},
        {{"--decode", "--output=" + page, page}, page, kPage},
        {{"--output", stdinFile, "-"}, stdinFile, kPage},
        {{"--style", "char", "--output", page, page}, page, kPage},
        {{"--style", "progmem", "--output", page, page}, page, kPage},
        {{"--gzip", "--output", logo, logo}, logo, logoBytes},
        {{"--gzip", "--output", stdinFile, "-"}, stdinFile, kPage},
    };
    if (!noLink) {
        cases.push_back({{"--output", linked, page}, linked, kPage});
        cases.push_back({{"--gzip", "--output", linked, page}, linked, kPage});
    }
    for (const Case& c : cases) {
        // kPage is also given on standard input, so the cases that read "-" have their input.
        const CliRun run = RunCli(c.arguments, kPage, folder.Path());
        EXPECT_EQ(run.exitCode, 2) << CliCommand(c.arguments);
        EXPECT_EQ(MessageText(run.err), Usage("--output names the input file '" + c.output + "'"));
        EXPECT_EQ(ReadFileBytes(page), kPage);
        // Each output still holds what it held before the run, so nothing was written.
        EXPECT_EQ(ReadFileBytes(c.output), c.outputBytes) << CliCommand(c.arguments);
        EXPECT_FALSE(std::filesystem::exists(c.output + ".varnelle-part"));
    }
}

}  // namespace
}  // namespace varnelle::test
