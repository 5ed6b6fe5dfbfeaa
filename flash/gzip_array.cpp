#include "gzip_array.h"

#include "c_identifier.h"
#include "c_literals.h"
#include "gzip_stream.h"
#include "path_text.h"
#include "web_folder.h"

namespace varnelle::flash {

std::string GzipArrayName(std::string_view fileName) {
    return cli::IdentifierFromPath(fileName) + "_gz";
}

bool MakeGzipArray(std::string_view bytes, const std::string& name, std::string& text, FlashProblem& problem) {
    if (!cli::FitsOneArray(bytes.size())) {
        problem.kind = FlashProblemKind::kTooLarge;
        return false;
    }
    std::string stream;
    if (!GzipBytes(bytes, stream)) {
        problem.kind = FlashProblemKind::kCannotCompress;
        return false;
    }
    text = "const unsigned char " + name + "[] PROGMEM = {\n";
    cli::AppendByteList(text, stream);
    text += "};\nconst unsigned int " + name + "_len = " + std::to_string(stream.size()) + ";\n";
    return true;
}

bool MakeGzipArrayOfFile(const std::filesystem::path& file, const std::string& name, std::string& text,
                         FlashProblem& problem) {
    problem = {FlashProblemKind::kCannotRead, file, {}, {}};
    std::string bytes;
    if (!ReadWholeFile(file, bytes, problem.error)) {
        return false;
    }
    return MakeGzipArray(bytes, name.empty() ? GzipArrayName(cli::Utf8Text(file.filename())) : name, text, problem);
}

}  // namespace varnelle::flash
