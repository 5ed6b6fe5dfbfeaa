#include "page_stream.h"

#include <memory>
#include <string>
#include <string_view>

#include "c_identifier.h"
#include "input_file.h"
#include "messages.h"
#include "output_file.h"
#include "page_converter.h"
#include "page_decoder.h"

namespace varnelle::cli {

namespace {

// Big enough for few system calls, small enough that the block read and
// the chunk written stay in the processor's cache together.
constexpr std::size_t kReadSize = 64 * 1024;

// Reads the whole input into feed until it says stop; reads nothing once
// the input has ended, as a terminal would wait for more. False when feed
// stopped it.
template <typename Feed>
bool Pump(InputFile& input, Feed feed) {
    const std::unique_ptr<char[]> block(new char[kReadSize]);
    while (const std::size_t got = input.Read(block.get(), kReadSize)) {
        if (!feed(std::string_view(block.get(), got))) {
            return false;
        }
    }
    return true;
}

// What a run found besides its output.
struct Findings {
    std::size_t otherLine = 0;  // the line (from 1) that decoding refused
    bool noStatement = false;   // decoding found lines but no statement
    bool tooBigForUno = false;
};

Findings Decode(const Options& options, InputFile& input, const ChunkWriter::Write& write) {
    PageDecoder decoder(write, options.skipOther);
    // A decoder that stopped is not finished: what it holds back is not written.
    if (Pump(input, [&decoder](std::string_view bytes) { return decoder.Feed(bytes); })) {
        decoder.Finish();
    }
    return {decoder.OtherLine(), decoder.FoundNoStatement(), false};
}

// The converter stops at an end-of-file byte: nothing after it is read.
Findings Convert(const Options& options, InputFile& input, const ChunkWriter::Write& write) {
    const std::string name = options.name.empty() ? IdentifierFromPath(options.input) : options.name;
    PageConverter converter(options.mode, name, write);
    Pump(input, [&converter](std::string_view bytes) { return converter.Feed(bytes) && !converter.Ended(); });
    converter.Finish();
    return {0, false, converter.TooBigForUno()};
}

}  // namespace

int RunPageStream(const Options& options) {
    InputFile input;
    if (!input.Open(options.input)) {
        return ReportFileError(input.Name(), input.Error());
    }
    // Written over, the page would be lost before it was read.
    if (!options.output.empty() && input.IsFileAt(options.output)) {
        return ReportUsageError("--output names the input file '" + options.output + "'");
    }
    OutputFile output;
    if (!output.Open(options.output)) {
        return ReportFileError(output.Name(), output.Error());
    }
    const ChunkWriter::Write write = [&output](std::string_view chunk) { return output.Write(chunk); };
    const Findings found =
        options.action == Action::kDecode ? Decode(options, input, write) : Convert(options, input, write);
    if (!output.Error().empty()) {
        return ReportFileError(output.Name(), output.Error());
    }
    if (input.Failed()) {
        return ReportFileError(input.Name(), input.Error());
    }
    if (found.otherLine != 0) {
        return ReportOtherLine(input.Name(), found.otherLine);
    }
    // An empty page from a sketch is a sketch not understood, not a page.
    if (found.noStatement) {
        return ReportNoStatement(input.Name());
    }
    if (!output.Commit()) {
        return ReportFileError(output.Name(), output.Error());
    }
    // A page too big for an Uno in the style is worth a word before it is flashed.
    if (found.tooBigForUno) {
        const Style& style = StyleOf(options.mode);
        ReportTooBigForUno(input.Name(), std::string(style.shownName), style.unoLimit);
    }
    return kExitSuccess;
}

}  // namespace varnelle::cli
