// Pages far bigger than one read, so that the converter takes them in many
// blocks: the bytes must be those of the core fed the whole page at once,
// whatever falls where a block ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chunked_streams.h"
#include "cli_process.h"
#include "line_converter.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

// A small linear congruential generator, so that every run sees one page.
class Sequence {
public:
    std::uint32_t Next(std::uint32_t below) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33) % below;
    }

private:
    std::uint64_t state_ = 17;
};

// About a megabyte of lines of many lengths and line ends, with escaped
// bytes, NULs, and lines longer than a read (one over several reads).
std::string BigPage() {
    static const std::string kBytes = "abc <p class=\"x\">\\ 100% \t\xE3\x81\x82";
    static const char* const kLineEnds[] = {"\n", "\n", "\n", "\r\n", "\r", ""};
    Sequence sequence;
    std::string page;
    for (int line = 0; page.size() < (1 << 20); ++line) {
        std::size_t length = sequence.Next(200);
        if (line % 997 == 500) {
            length = 70'000 + sequence.Next(200'000);
        }
        for (std::size_t i = 0; i < length; ++i) {
            page += kBytes[sequence.Next(static_cast<std::uint32_t>(kBytes.size()))];
        }
        if (sequence.Next(50) == 0) {
            page += '\0';
        }
        page += kLineEnds[sequence.Next(6)];
    }
    return page;
}

TEST(VarnelleConvertBigPage, ConvertsABigPageAsOneCoreFedItWhole) {
    const TempFolder folder;
    const std::string page = BigPage();
    const std::string path = folder.Write("page.html", page);
    for (const ConvertMode mode : {kConvertString, kConvertChar}) {
        const CliRun run = RunCli({"--style", mode == kConvertChar ? "char" : "string", path}, "", folder.Path());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out == ConvertInChunks(page, mode, page.size())) << "style " << mode;
    }
    const CliRun fromStandardInput = RunCli({"-"}, page, folder.Path());
    EXPECT_EQ(fromStandardInput.exitCode, 0);
    EXPECT_TRUE(fromStandardInput.out == ConvertInChunks(page, kConvertString, page.size()));
}

TEST(VarnelleConvertBigPage, StopsAtAnEndOfFileByteFarIntoThePage) {
    const TempFolder folder;
    std::string page = BigPage();
    page.insert(page.size() * 2 / 3, 1, '\x1A');
    const std::string path = folder.Write("page.html", page);
    const CliRun run = RunCli({path}, "", folder.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out == ConvertInChunks(page, kConvertString, page.size()));
}

TEST(VarnelleConvertBigPage, DecodesABigSketchAndNamesARefusedLineByItsPlaceInTheWhole) {
    const TempFolder folder;
    const std::string page = BigPage();
    const std::string statements = ConvertInChunks(page, kConvertChar, page.size());
    const std::string path = folder.Write("page.inc", statements);
    const CliRun run = RunCli({"--decode", path}, "", folder.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out == DecodeInChunks(statements, statements.size()));

    // The same statements with other lines put in far apart.
    std::string sketch;
    std::size_t lines = 0;
    std::size_t firstOther = 0;
    for (std::size_t at = 0; at < statements.size();) {
        const std::size_t end = statements.find('\n', at) + 1;
        sketch.append(statements, at, end - at);
        at = end;
        if (++lines % 700 == 0) {
            sketch += "// not a statement\n";
            firstOther = firstOther != 0 ? firstOther : ++lines;
        }
    }
    ASSERT_NE(firstOther, 0U);
    const std::string sketchPath = folder.Write("sketch.ino", sketch);
    const CliRun skipping = RunCli({"--decode", "--skip-other", sketchPath}, "", folder.Path());
    EXPECT_EQ(skipping.exitCode, 0);
    EXPECT_TRUE(skipping.out == run.out);
    const CliRun refusing = RunCli({"--decode", sketchPath}, "", folder.Path());
    EXPECT_EQ(refusing.exitCode, 1);
    EXPECT_EQ(MessageText(refusing.err), "varnelle-convert: " + sketchPath + ":" + std::to_string(firstOther) +
                                             ": not a statement of any style (--skip-other leaves such lines "
                                             "out)\n");
}

}  // namespace
}  // namespace varnelle::test
