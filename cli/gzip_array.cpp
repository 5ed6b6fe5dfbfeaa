#include "gzip_array.h"

#include <string>

#include "c_identifier.h"
#include "c_literals.h"
#include "gzip_stream.h"
#include "input_file.h"
#include "messages.h"
#include "output_file.h"

namespace varnelle::cli {

namespace {

bool ReadAll(InputFile& input, std::string& bytes) {
    constexpr std::size_t kChunk = 1 << 16;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + kChunk);
        const std::size_t got = input.Read(&bytes[had], kChunk);
        bytes.resize(had + got);
        if (got == 0) {
            return !input.Failed();
        }
    }
}

std::string GzipArrayText(const std::string& name, const std::string& stream) {
    std::string text = "const unsigned char " + name + "[] PROGMEM = {\n";
    AppendByteList(text, stream);
    text += "};\nconst unsigned int " + name + "_len = " + std::to_string(stream.size()) + ";\n";
    return text;
}

}  // namespace

int RunGzipArray(const Options& options) {
    InputFile input;
    if (!input.Open(options.input)) {
        return ReportFileError(input.Name(), input.Error());
    }
    std::string bytes;
    if (!ReadAll(input, bytes)) {
        return ReportFileError(input.Name(), input.Error());
    }
    if (!FitsOneArray(bytes.size())) {
        return ReportFileError(input.Name(), "too large for one array");
    }
    std::string stream;
    if (!GzipBytes(bytes, stream)) {
        return ReportFileError(input.Name(), "could not be compressed");
    }
    const std::string name = options.name.empty() ? IdentifierFromPath(options.input) + "_gz" : options.name;
    OutputFile output;
    if (!output.Open(options.output) || !output.Write(GzipArrayText(name, stream)) || !output.Commit()) {
        return ReportFileError(output.Name(), output.Error());
    }
    return kExitSuccess;
}

}  // namespace varnelle::cli
