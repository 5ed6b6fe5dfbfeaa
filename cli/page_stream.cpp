#include "page_stream.h"

#include <string>
#include <string_view>

#include "c_identifier.h"
#include "error_reason.h"
#include "finish_output.h"
#include "messages.h"
#include "output_file.h"
#include "page_converter.h"
#include "page_decoder.h"

namespace varnelle::cli {

namespace {

// What a run found besides its output.
struct Findings {
    std::size_t otherLine = 0;  // the line (from 1) that decoding refused
    bool noStatement = false;   // decoding found lines but no statement
    bool tooBigForUno = false;
};

Findings Decode(const Options& options, SourceFile& input, const ChunkWriter::Write& write) {
    PageDecoder decoder(write, options.skipOther);
    bool going = true;
    FeedBlocks(input, [&decoder, &going](std::string_view bytes) { return going = decoder.Feed(bytes); });
    // A decoder that stopped is not finished: what it holds back is not written.
    if (going) {
        decoder.Finish();
    }
    return {decoder.OtherLine(), decoder.FoundNoStatement(), false};
}

// The converter stops at an end-of-file byte: nothing after it is read.
Findings Convert(const Options& options, SourceFile& input, const ChunkWriter::Write& write) {
    const std::string name = options.name.empty() ? IdentifierFromPath(options.input) : options.name;
    PageConverter converter(options.mode, name, write);
    FeedBlocks(input, [&converter](std::string_view bytes) { return converter.Feed(bytes) && !converter.Ended(); });
    converter.Finish();
    return {0, false, converter.TooBigForUno()};
}

}  // namespace

int RunPageStream(const Options& options, SourceFile& input) {
    OutputFile output;
    if (!output.Open(options.outputPath, OutputModeOf(options))) {
        return ReportFileError(output.Name(), output.Error());
    }
    const ChunkWriter::Write write = [&output](std::string_view chunk) { return output.Write(chunk); };
    const Findings found =
        options.action == Action::kDecode ? Decode(options, input, write) : Convert(options, input, write);
    const std::string inputName = InputName(options.input);
    if (!output.Error().empty()) {
        return ReportFileError(output.Name(), output.Error());
    }
    if (input.Failed()) {
        return ReportFileError(inputName, ErrorReason(input.Error()));
    }
    if (found.otherLine != 0) {
        return ReportOtherLine(inputName, found.otherLine);
    }
    // An empty page from a sketch is a sketch not understood, not a page.
    if (found.noStatement) {
        return ReportNoStatement(inputName);
    }
    const int status = FinishOutput(options, output, InputsOf(options));
    if (status != kExitSuccess) {
        return status;
    }
    // A page too big for an Uno in the style is worth a word before it is flashed.
    if (found.tooBigForUno) {
        const Style& style = StyleOf(options.mode);
        ReportTooBigForUno(inputName, std::string(style.shownName), style.unoLimit);
    }
    return kExitSuccess;
}

}  // namespace varnelle::cli
