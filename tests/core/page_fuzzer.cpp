// libFuzzer target: any bytes as a page file, read in memory. The promise
// must hold for them, in both styles, and chunking must change nothing;
// streamed, the statements are what copying all lines gives, and decoding
// them gives the rebuilt text. As a sketch, they decode as a compiler reads
// them, alike whatever vector steps the processor takes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vector_kinds.h"
#include "chunked_streams.h"
#include "clipboard_export.h"
#include "line_converter.h"
#include "page_rebuild.h"
#include "source_line_splitter.h"
#include "source_reader.h"
#include "source_text.h"
#include "utf8_page.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The entries and flags, fed in chunks of blockSize bytes.
varnelle::SourcePage SplitInChunks(std::string_view bytes, std::size_t blockSize) {
    varnelle::SourcePage page;
    varnelle::SourceLineSplitter splitter([&page](std::string_view entry, bool endsLine) {
        page.lines.emplace_back(entry);
        page.endsLine.push_back(endsLine);
    });
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        splitter.Feed(bytes.substr(at, blockSize));
    }
    splitter.Finish();
    return page;
}

// Whether a line opens as the progmem style's head or literal lines do.
bool HasProgmemLikeLine(std::string_view bytes) {
    for (std::size_t start = 0; start < bytes.size();) {
        const std::string_view line = bytes.substr(start, bytes.find('\n', start) - start);
        if (line.substr(0, 3) == "  \"" || line.substr(0, 11) == "const char ") {
            return true;
        }
        start += line.size() + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const varnelle::SourcePage page = varnelle::test::ReadSourceText(bytes);
    Require(page.lines.size() == page.endsLine.size(), "a flag for every entry");
    for (const std::string& entry : page.lines) {
        Require(entry.size() <= varnelle::kMaxEntry, "entries fit the sketch's buffer");
    }

    // The chunk size comes from the input, so that the fuzzer explores it
    // too: any size up to past a piece, rarely tiny on a long input.
    const std::size_t blockSize = size < 2 ? 1 : 1 + (data[0] | data[1] << 8) % 4100;

    // Any bytes as a sketch, hand-made ones among them: the steps decode
    // them, or refuse them, as the plain loops do.
    std::optional<std::string> plainSketch;
    {
        varnelle::test::VectorKindLimit plain(varnelle::vector::Kind::kPlain);
        plainSketch = varnelle::test::DecodeInChunks(bytes, blockSize);
    }

    // Which kind of vector step runs comes from the input too; a kind the
    // processor lacks gives its best.
    varnelle::test::VectorKindLimit limit(static_cast<varnelle::vector::Kind>(size < 3 ? 0 : data[2] % 2));
    Require(varnelle::test::DecodeInChunks(bytes, blockSize) == plainSketch,
            "a sketch decodes as the plain loops decode it");
    // The progmem style's lines have their own target (progmem_fuzzer);
    // this model reads the statement styles only.
    if (!HasProgmemLikeLine(bytes)) {
        Require(plainSketch == varnelle::test::RebuildFromSketch(bytes), "a sketch decodes as a compiler reads it");
    }

    const std::string expected = varnelle::test::ExpectedRebuild(bytes);
    for (const int mode : {varnelle::kConvertString, varnelle::kConvertChar}) {
        const varnelle::LineList statements = varnelle::ConvertLines(page.lines, page.endsLine, mode);
        Require(varnelle::test::RebuildFromStatements(statements, mode) == expected,
                "the statements rebuild the text");
    }

    const varnelle::SourcePage chunked = SplitInChunks(bytes, blockSize);
    Require(chunked.lines == page.lines && chunked.endsLine == page.endsLine, "chunking changes nothing");

    for (const int mode : {varnelle::kConvertString, varnelle::kConvertChar}) {
        const std::string statements = varnelle::test::ConvertInChunks(bytes, mode, blockSize);
        Require(statements == varnelle::JoinSelectedLines(varnelle::ConvertLines(page.lines, page.endsLine, mode),
                                                          std::vector<bool>(page.lines.size(), true)),
                "streamed statements are the copied lines");
        Require(varnelle::test::DecodeInChunks(statements, blockSize) == expected, "decoding rebuilds the text");
    }

    Require(page.isUtf8 == varnelle::IsUtf8Page(expected), "UTF-8 is told from the text itself");
    return 0;
}
