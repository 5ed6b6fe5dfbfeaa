#include "flash_commands.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "flash_input.h"
#include "flash_problem.h"
#include "gzip_array.h"
#include "gzip_stream.h"
#include "error_reason.h"
#include "file_system.h"
#include "finish_output.h"
#include "messages.h"
#include "output_file.h"
#include "path_text.h"
#include "web_bundle.h"

namespace varnelle::cli {

namespace {

// Enough of a header's end for its last line, which tells what it was made from.
constexpr std::size_t kDigestLineRoom = 256;

// The last bytes of the regular file, at most most of them; none for
// anything else or when it cannot be read.
std::string ReadFileEnd(const std::filesystem::path& path, std::size_t most) {
    if (KindOfPath(path) != PathKind::kRegularFile) {
        return {};
    }
    std::FILE* file = OpenForReading(path);
    if (!file) {
        return {};
    }
    // A file shorter than most is read from its start.
    if (std::fseek(file, -static_cast<long>(most), SEEK_END) != 0) {
        std::fseek(file, 0, SEEK_SET);
    }
    std::string bytes(most, '\0');
    bytes.resize(std::fread(bytes.data(), 1, most, file));
    std::fclose(file);
    return bytes;
}

// The input's bytes: a file too large for any board is refused by its size
// before it is read, a stream (standard input, a pipe, a device) once it has
// given more. False, with problem.
bool ReadAll(const Options& options, SourceFile& input, std::string& bytes, flash::FlashProblem& problem) {
    std::optional<std::uint64_t> size;
    if (options.input != "-") {
        if (!flash::CheckFlashSize(options.inputPath, problem)) {
            return false;
        }
        size = flash::RegularFileSize(options.inputPath);
    }
    if (!flash::ReadForFlash(input, size, bytes)) {
        problem = {flash::FlashProblemKind::kLargerThanFlash, {}, {}, {}};
        return false;
    }
    return true;
}

// Opens the output with the first piece, once the input has been looked at,
// so that a bundle's folder never holds the file being written.
flash::TextSink OutputSink(const Options& options, OutputFile& output) {
    return [&options, &output, opened = false](std::string_view piece) mutable {
        if (!opened && !output.Open(options.outputPath, OutputModeOf(options))) {
            return false;
        }
        opened = true;
        return output.Write(piece);
    };
}

int ReportOutputError(const OutputFile& output) {
    return ReportFileError(output.Name(), output.Error());
}

}  // namespace

int RunGzipArray(const Options& options, SourceFile& input) {
    const std::string inputName = InputName(options.input);
    std::string bytes;
    flash::FlashProblem problem;
    if (!ReadAll(options, input, bytes, problem)) {
        return ReportFileError(inputName, flash::EnglishReason(problem));
    }
    if (input.Failed()) {
        return ReportFileError(inputName, ErrorReason(input.Error()));
    }
    const flash::GzipEffort effort = options.smallest ? flash::GzipEffort::kSmallest : flash::GzipEffort::kStrong;
    std::string stream;
    if (!flash::GzipBytes(bytes, effort, stream)) {
        problem.kind = flash::FlashProblemKind::kCannotCompress;
        return ReportFileError(inputName, flash::EnglishReason(problem));
    }
    bytes = std::string();
    const std::string name = options.name.empty() ? flash::GzipArrayName(options.input) : options.name;
    OutputFile output;
    if (!flash::WriteGzipArray(name, stream, OutputSink(options, output))) {
        return ReportOutputError(output);
    }
    return FinishOutput(options, output, InputsOf(options));
}

int RunWebBundle(const Options& options) {
    flash::BundleOptions bundle;
    if (!options.name.empty()) {
        bundle.prefix = options.name;
    }
    if (options.smallest) {
        bundle.effort = flash::GzipEffort::kSmallest;
    }
    bundle.spa = options.spa;
    if (!options.output.empty()) {
        bundle.output = options.outputPath;
        bundle.previousEnd = ReadFileEnd(options.outputPath, kDigestLineRoom);
    }
    bundle.depfile = options.depfilePath;
    OutputFile output;
    flash::BundleReport report;
    flash::FlashProblem problem;
    const bool made = flash::WriteWebBundle(options.bundlePath, bundle, OutputSink(options, output), report, problem);
    if (report.upToDate) {
        output.LeaveAsItIs(options.output);
    }
    for (const flash::FlashProblem& note : report.notes) {
        ReportWarning(Utf8Text(note.path), flash::EnglishReason(note));
    }
    if (!output.Error().empty()) {
        return ReportOutputError(output);
    }
    if (!made) {
        return ReportFileError(Utf8Text(problem.path), flash::EnglishReason(problem));
    }
    std::vector<std::string> inputs;
    for (const std::filesystem::path& input : report.inputs) {
        inputs.push_back(Utf8Text(input));
    }
    return FinishOutput(options, output, inputs);
}

}  // namespace varnelle::cli
