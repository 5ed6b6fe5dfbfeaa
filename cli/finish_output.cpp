#include "finish_output.h"

#include "dep_file.h"
#include "messages.h"

namespace varnelle::cli {

namespace {

// The depfile is written as the output is: beside it, made final later.
bool WriteDepFile(const Options& options, const std::vector<std::string>& inputs, OutputFile& depfile) {
    std::string text;
    std::string problemPath;
    if (!DepFileText(options.output, inputs, text, problemPath)) {
        ReportFileError(problemPath, "a name with a line break cannot be written in a depfile");
        return false;
    }
    if (!depfile.Open(options.depfile) || !depfile.Write(text)) {
        ReportFileError(depfile.Name(), depfile.Error());
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> InputsOf(const Options& options) {
    if (options.input == "-") {
        return {};
    }
    return {options.input};
}

int FinishOutput(const Options& options, OutputFile& output, const std::vector<std::string>& inputs) {
    OutputFile depfile;
    if (!options.depfile.empty() && !WriteDepFile(options, inputs, depfile)) {
        output.Abandon();
        return kExitFailure;
    }
    if (!output.Commit()) {
        return ReportFileError(output.Name(), output.Error());
    }
    if (!options.depfile.empty() && !depfile.Commit()) {
        return ReportFileError(depfile.Name(), depfile.Error());
    }
    return kExitSuccess;
}

}  // namespace varnelle::cli
