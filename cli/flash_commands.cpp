#include "flash_commands.h"

#include <string>
#include <vector>

#include "flash_problem.h"
#include "gzip_array.h"
#include "input_file.h"
#include "messages.h"
#include "output_file.h"
#include "path_text.h"
#include "web_bundle.h"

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

int ReportProblem(const flash::FlashProblem& problem) {
    return ReportFileError(DisplayText(problem.path), flash::EnglishReason(problem));
}

int WriteOutput(const Options& options, const std::string& text) {
    OutputFile output;
    if (!output.Open(options.output) || !output.Write(text) || !output.Commit()) {
        return ReportFileError(output.Name(), output.Error());
    }
    return kExitSuccess;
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
    const std::string name = options.name.empty() ? flash::GzipArrayName(options.input) : options.name;
    std::string text;
    flash::FlashProblem problem;
    if (!flash::MakeGzipArray(bytes, name, text, problem)) {
        return ReportFileError(input.Name(), flash::EnglishReason(problem));
    }
    return WriteOutput(options, text);
}

int RunWebBundle(const Options& options) {
    flash::BundleOptions bundle;
    if (!options.name.empty()) {
        bundle.prefix = options.name;
    }
    bundle.spa = options.spa;
    if (!options.output.empty()) {
        bundle.output = PathFromArgument(options.output);
    }
    std::string text;
    std::vector<flash::FlashProblem> notes;
    flash::FlashProblem problem;
    const bool made = flash::MakeWebBundle(PathFromArgument(options.bundleDir), bundle, text, notes, problem);
    for (const flash::FlashProblem& note : notes) {
        ReportWarning(DisplayText(note.path), flash::EnglishReason(note));
    }
    if (!made) {
        return ReportProblem(problem);
    }
    return WriteOutput(options, text);
}

}  // namespace varnelle::cli
