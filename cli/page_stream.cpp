#include "page_stream.h"

#include <memory>
#include <string_view>

#include "c_identifier.h"
#include "input_file.h"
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

// Feeds the whole page to a converter, which stops at an end-of-file byte:
// nothing after it is read.
template <typename Converter>
void ConvertAll(InputFile& input, Converter& converter) {
    Pump(input, [&converter](std::string_view bytes) { return converter.Feed(bytes) && !converter.Ended(); });
    converter.Finish();
}

// Returns the line (from 1) that decoding refused, 0 for none.
std::size_t Stream(const Options& options, InputFile& input, const ChunkWriter::Write& write) {
    if (options.action == Action::kDecode) {
        PageDecoder decoder(write, options.skipOther);
        // A decoder that stopped is not finished: what it holds back is not written.
        if (Pump(input, [&decoder](std::string_view bytes) { return decoder.Feed(bytes); })) {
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
    if (!output.Error().empty()) {
        return ReportFileError(output.Name(), output.Error());
    }
    if (input.Failed()) {
        return ReportFileError(input.Name(), input.Error());
    }
    if (otherLine != 0) {
        return ReportOtherLine(input.Name(), otherLine);
    }
    if (!output.Commit()) {
        return ReportFileError(output.Name(), output.Error());
    }
    if (checkUno && unoCheck.TooBig()) {
        ReportTooBigForUno(input.Name(), options.mode == kConvertChar ? "char" : "String", unoCheck.Limit());
    }
    return kExitSuccess;
}

}  // namespace varnelle::cli
