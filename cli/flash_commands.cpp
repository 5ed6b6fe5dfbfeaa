#include "flash_commands.h"

#include <string>
#include <vector>

#include "flash_problem.h"
#include "gzip_array.h"
#include "error_reason.h"
#include "messages.h"
#include "output_file.h"
#include "path_text.h"
#include "web_bundle.h"

namespace varnelle::cli {

namespace {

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

int RunGzipArray(const Options& options, SourceFile& input) {
    std::string bytes;
    if (!input.ReadRest(bytes)) {
        return ReportFileError(InputName(options.input), ErrorReason(input.Error()));
    }
    const std::string name = options.name.empty() ? flash::GzipArrayName(options.input) : options.name;
    std::string text;
    flash::FlashProblem problem;
    if (!flash::MakeGzipArray(bytes, name, text, problem)) {
        return ReportFileError(InputName(options.input), flash::EnglishReason(problem));
    }
    return WriteOutput(options, text);
}

int RunWebBundle(const Options& options) {
    flash::BundleOptions bundle;
    if (!options.name.empty()) {
        bundle.prefix = options.name;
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
