#include "page_stream.h"

#include <string_view>

#include "c_identifier.h"
#include "error_reason.h"
#include "line_converter.h"
#include "messages.h"
#include "output_file.h"
#include "page_converter.h"
#include "page_decoder.h"
#include "progmem_converter.h"
#include "progmem_literal.h"
#include "uno_fit_check.h"

namespace varnelle::cli {

namespace {

// Feeds the whole page to a converter, which stops at an end-of-file byte:
// nothing after it is read.
template <typename Converter>
void ConvertAll(SourceFile& input, Converter& converter) {
    FeedBlocks(input, [&converter](std::string_view bytes) { return converter.Feed(bytes) && !converter.Ended(); });
    converter.Finish();
}

// Returns the line (from 1) that decoding refused, 0 for none.
std::size_t Stream(const Options& options, SourceFile& input, const ChunkWriter::Write& write) {
    if (options.action == Action::kDecode) {
        PageDecoder decoder(write, options.skipOther);
        bool going = true;
        FeedBlocks(input, [&decoder, &going](std::string_view bytes) { return going = decoder.Feed(bytes); });
        // A decoder that stopped is not finished: what it holds back is not written.
        if (going) {
            decoder.Finish();
        }
        return decoder.OtherLine();
    }
    if (options.mode == kConvertProgmem) {
        // The page's pieces go into one definition.
        write(ProgmemHead(options.name.empty() ? IdentifierFromPath(options.input) : options.name));
        ProgmemConverter converter(write);
        ConvertAll(input, converter);
        write(kProgmemTail);
        return 0;
    }
    PageConverter converter(options.mode, write);
    ConvertAll(input, converter);
    return 0;
}

}  // namespace

int RunPageStream(const Options& options, SourceFile& input) {
    OutputFile output;
    if (!output.Open(options.output)) {
        return ReportFileError(output.Name(), output.Error());
    }
    // A page too big for an Uno in the style is worth a word before it is flashed.
    const bool checkUno = options.action == Action::kConvert && options.mode != kConvertProgmem;
    UnoFitCheck unoCheck(options.mode);
    const ChunkWriter::Write write = [&output, &unoCheck, checkUno](std::string_view chunk) {
        if (checkUno) {
            unoCheck.Look(chunk);
        }
        return output.Write(chunk);
    };
    const std::size_t otherLine = Stream(options, input, write);
    const std::string inputName = InputName(options.input);
    if (!output.Error().empty()) {
        return ReportFileError(output.Name(), output.Error());
    }
    if (input.Failed()) {
        return ReportFileError(inputName, ErrorReason(input.Error()));
    }
    if (otherLine != 0) {
        return ReportOtherLine(inputName, otherLine);
    }
    if (!output.Commit()) {
        return ReportFileError(output.Name(), output.Error());
    }
    if (checkUno && unoCheck.TooBig()) {
        ReportTooBigForUno(inputName, options.mode == kConvertChar ? "char" : "String", unoCheck.Limit());
    }
    return kExitSuccess;
}

}  // namespace varnelle::cli
