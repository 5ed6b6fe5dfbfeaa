/*
 * Reads a file, gzips it and writes the stream as a C array in flash with its length, named after
 * the file unless a name is given.
 */
#include "gzip_array.h"

#include "c_identifier.h"
#include "flash_input.h"
#include "gzip_stream.h"
#include "path_text.h"

namespace varnelle::flash {

std::string GzipArrayName(std::string_view fileName) {
    return JoinCName(IdentifierFromPath(fileName), "gz");
}

bool WriteGzipArray(const std::string& name, std::string_view stream, const TextSink& sink) {
    return sink("const unsigned char " + name + "[] PROGMEM = {\n") && WriteByteList(sink, stream) &&
           sink("};\nconst unsigned int " + JoinCName(name, "len") + " = " + std::to_string(stream.size()) + ";\n");
}

bool MakeGzipArrayOfFile(const std::filesystem::path& file, std::string& text, FlashProblem& problem) {
    // Preset so that any read failure returns with the path; CheckFlashSize changes the kind and
    // ReadWholeFile fills the error.
    problem = {FlashProblemKind::kCannotRead, file, {}, {}};
    std::string bytes;
    std::string stream;
    if (!CheckFlashSize(file, problem) || !ReadWholeFile(file, bytes, problem.error)) {
        return false;
    }
    if (!GzipBytes(bytes, GzipEffort::kStrong, stream)) {
        problem.kind = FlashProblemKind::kCannotCompress;
        return false;
    }
    text.clear();
    // This sink always accepts, so success is only in reaching here; text is left as it was on any
    // earlier failure.
    return WriteGzipArray(GzipArrayName(Utf8Text(file.filename())), stream, [&text](std::string_view piece) {
        text += piece;
        return true;
    });
}

}  // namespace varnelle::flash
