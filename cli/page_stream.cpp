#include "page_stream.h"

#include <string>
#include <string_view>
#include <vector>

#include "input_file.h"
#include "messages.h"
#include "output_file.h"
#include "page_converter.h"
#include "page_decoder.h"

namespace varnelle::cli {

namespace {

// Reads big enough to cost few system calls, small enough that the block
// read and the statements written from it stay in the processor's cache:
// the system copies into it several times faster there.
constexpr std::size_t kReadBlock = 64 * 1024;

// Feeds the whole input to the page converter or decoder; false when it
// stopped early because the core refused more (a failed write, a line that
// is not a statement).
template <typename Core>
bool Pump(InputFile& input, Core& core) {
    std::vector<char> block(kReadBlock);
    while (const std::size_t got = input.Read(block.data(), block.size())) {
        if (!core.Feed(std::string_view(block.data(), got))) {
            return false;
        }
    }
    return core.Finish();
}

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
    auto write = [&output](std::string_view chunk) { return output.Write(chunk); };
    std::size_t otherLine = 0;
    if (options.action == Action::kDecode) {
        PageDecoder decoder(write, options.skipOther);
        Pump(input, decoder);
        otherLine = decoder.OtherLine();
    } else {
        PageConverter converter(options.mode, write);
        Pump(input, converter);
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
    return kExitSuccess;
}

}  // namespace varnelle::cli
