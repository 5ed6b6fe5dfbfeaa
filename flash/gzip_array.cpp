#include "gzip_array.h"

#include "c_identifier.h"
#include "byte_list.h"
#include "flash_input.h"
#include "path_text.h"
#include "web_folder.h"

namespace varnelle::flash {

std::string GzipArrayName(std::string_view fileName) {
    return IdentifierFromPath(fileName) + "_gz";
}

bool GzipArrayStream(std::string_view bytes, GzipEffort effort, std::string& stream, FlashProblem& problem) {
    if (!FitsOneArray(bytes.size())) {
        problem.kind = FlashProblemKind::kTooLarge;
        return false;
    }
    if (!GzipBytes(bytes, effort, stream)) {
        problem.kind = FlashProblemKind::kCannotCompress;
        return false;
    }
    return true;
}

bool WriteGzipArray(const std::string& name, std::string_view stream, const TextSink& sink) {
    return sink("const unsigned char " + name + "[] PROGMEM = {\n") && WriteByteList(sink, stream) &&
           sink("};\nconst unsigned int " + name + "_len = " + std::to_string(stream.size()) + ";\n");
}

bool MakeGzipArray(std::string_view bytes, const std::string& name, std::string& text, FlashProblem& problem) {
    std::string stream;
    if (!GzipArrayStream(bytes, GzipEffort::kStrong, stream, problem)) {
        return false;
    }
    text.clear();
    return WriteGzipArray(name, stream, AppendTo(text));
}

bool MakeGzipArrayOfFile(const std::filesystem::path& file, const std::string& name, std::string& text,
                         FlashProblem& problem) {
    problem = {FlashProblemKind::kCannotRead, file, {}, {}};
    std::string bytes;
    if (!CheckFlashSize(file, problem) || !ReadWholeFile(file, bytes, problem.error)) {
        return false;
    }
    return MakeGzipArray(bytes, name.empty() ? GzipArrayName(Utf8Text(file.filename())) : name, text, problem);
}

}  // namespace varnelle::flash
