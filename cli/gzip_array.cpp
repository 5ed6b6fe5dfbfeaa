#include "gzip_array.h"

#include <string>

#include "byte_list_output.h"
#include "c_identifier.h"
#include "flash_input.h"
#include "gzip_stream.h"
#include "input_file.h"
#include "messages.h"
#include "output_file.h"
#include "path_text.h"

namespace varnelle::cli {

namespace {

bool ReadAll(const Options& options, InputFile& input, std::string& bytes, std::string& error) {
    const std::optional<std::uint64_t> size =
        options.input == "-" ? std::nullopt : RegularFileSize(PathFromArgument(options.input));
    const bool read = ReadForFlash([&input](char* buffer, std::size_t most) { return input.Read(buffer, most); },
                                   size, bytes, error);
    if (read && input.Failed()) {
        error = input.Error();
        return false;
    }
    return read;
}

bool WriteGzipArray(OutputFile& output, const std::string& name, const std::string& stream) {
    return output.Write("const unsigned char " + name + "[] PROGMEM = {\n") && WriteByteList(output, stream) &&
           output.Write("};\nconst unsigned int " + name + "_len = " + std::to_string(stream.size()) + ";\n");
}

}  // namespace

int RunGzipArray(const Options& options) {
    InputFile input;
    if (!input.Open(options.input)) {
        return ReportFileError(input.Name(), input.Error());
    }
    std::string bytes;
    std::string error;
    if (!ReadAll(options, input, bytes, error)) {
        return ReportFileError(input.Name(), error);
    }
    std::string stream;
    const GzipEffort effort = options.smallest ? GzipEffort::kSmallest : GzipEffort::kStrong;
    if (!GzipBytes(bytes, effort, stream)) {
        return ReportFileError(input.Name(), "could not be compressed");
    }
    bytes = std::string();
    const std::string name = options.name.empty() ? IdentifierFromPath(options.input) + "_gz" : options.name;
    OutputFile output;
    if (!output.Open(options.output) || !WriteGzipArray(output, name, stream) || !output.Commit()) {
        return ReportFileError(output.Name(), output.Error());
    }
    return kExitSuccess;
}

}  // namespace varnelle::cli
