#include "page_stream.h"

#include <memory>
#include <string_view>
#include <utility>

#include "c_identifier.h"
#include "input_file.h"
#include "line_converter.h"
#include "messages.h"
#include "output_file.h"
#include "page_converter.h"
#include "page_decoder.h"
#include "progmem_converter.h"
#include "progmem_literal.h"
#include "segment_pump.h"
#include "uno_fit_check.h"

namespace varnelle::cli {

namespace {

class ConverterSegment final : public SegmentCore {
public:
    ConverterSegment(int mode, SegmentWrite write) : converter_(mode, std::move(write)) {}

    bool Feed(std::string_view bytes) override { return converter_.Feed(bytes); }
    bool Finish() override { return converter_.Finish(); }
    bool PageEnded() const override { return converter_.Ended(); }

private:
    PageConverter converter_;
};

class ProgmemSegment final : public SegmentCore {
public:
    explicit ProgmemSegment(SegmentWrite write) : converter_(std::move(write)) {}

    bool Feed(std::string_view bytes) override { return converter_.Feed(bytes); }
    bool Finish() override { return converter_.Finish(); }
    bool PageEnded() const override { return converter_.Ended(); }

private:
    ProgmemConverter converter_;
};

class DecoderSegment final : public SegmentCore {
public:
    DecoderSegment(bool skipOther, SegmentWrite write) : decoder_(std::move(write), skipOther) {}

    bool Feed(std::string_view bytes) override { return decoder_.Feed(bytes); }
    bool Finish() override { return decoder_.Finish(); }
    std::size_t LinesTaken() const override { return decoder_.LinesRead(); }
    std::size_t RefusedLine() const override { return decoder_.OtherLine(); }

private:
    PageDecoder decoder_;
};

}  // namespace

int RunPageStream(const Options& options) {
    InputFile input;
    if (!input.Open(options.input)) {
        return ReportFileError(input.Name(), input.Error());
    }
    OutputFile output;
    if (!output.Open(options.output)) {
        return ReportFileError(output.Name(), output.Error());
    }
    // A page too big for an Uno in the style is worth a word before it is flashed.
    const bool checkUno = options.action == Action::kConvert && options.mode != kConvertProgmem;
    UnoFitCheck unoCheck(options.mode);
    const SegmentWrite write = [&output, &unoCheck, checkUno](std::string_view chunk) {
        if (checkUno) {
            unoCheck.Look(chunk);
        }
        return output.Write(chunk);
    };
    MakeSegmentCore make;
    if (options.action == Action::kDecode) {
        make = [&options](SegmentWrite segmentWrite) -> std::unique_ptr<SegmentCore> {
            return std::make_unique<DecoderSegment>(options.skipOther, std::move(segmentWrite));
        };
    } else if (options.mode == kConvertProgmem) {
        make = [](SegmentWrite segmentWrite) -> std::unique_ptr<SegmentCore> {
            return std::make_unique<ProgmemSegment>(std::move(segmentWrite));
        };
    } else {
        make = [&options](SegmentWrite segmentWrite) -> std::unique_ptr<SegmentCore> {
            return std::make_unique<ConverterSegment>(options.mode, std::move(segmentWrite));
        };
    }
    // The progmem style's pieces of the page go into one definition.
    const bool progmem = options.action == Action::kConvert && options.mode == kConvertProgmem;
    if (progmem) {
        write(ProgmemHead(options.name.empty() ? IdentifierFromPath(options.input) : options.name));
    }
    const std::size_t otherLine = PumpSegments(input, make, write);
    if (progmem) {
        write(kProgmemTail);
    }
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
