/*
 * Reads the whole input, checks that it fits one array, gzips it and writes a C definition with a
 * length constant. The output is committed only when every earlier step succeeded.
 */
#include "gzip_array.h"

#include <string>

#include "c_identifier.h"
#include "c_literals.h"
#include "error_reason.h"
#include "gzip_stream.h"
#include "messages.h"
#include "output_file.h"

namespace varnelle::cli {

namespace {

std::string GzipArrayText(const std::string& name, const std::string& stream) {
    // For name logo_png_gz and a 3-byte stream, the text ends "const unsigned int logo_png_gz_len
    // = 3;".
    std::string text = "const unsigned char " + name + "[] PROGMEM = {\n";
    AppendByteList(text, stream);
    text += "};\nconst unsigned int " + name + "_len = " + std::to_string(stream.size()) + ";\n";
    return text;
}

}  // namespace

int RunGzipArray(const Options& options, SourceFile& input) {
    const std::string inputName = InputName(options.input);
    std::string bytes;
    if (!input.ReadRest(bytes)) {
        return ReportFileError(inputName, ErrorReason(input.Error()));
    }
    if (!FitsOneArray(bytes.size())) {
        return ReportFileError(inputName, "too large for one array");
    }
    std::string stream;
    if (!GzipBytes(bytes, stream)) {
        return ReportFileError(inputName, "could not be compressed");
    }
    // With no --name, data/logo.png becomes IdentifierFromPath's name for it plus "_gz".
    const std::string name = options.name.empty() ? IdentifierFromPath(options.input) + "_gz" : options.name;
    OutputFile output;
    // The chain stops at the first step that fails, and Commit is never reached after a failed
    // write.
    if (!output.Open(options.output) || !output.Write(GzipArrayText(name, stream)) || !output.Commit()) {
        return ReportFileError(output.Name(), output.Error());
    }
    return kExitSuccess;
}

}  // namespace varnelle::cli
