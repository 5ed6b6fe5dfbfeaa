/*
 * Closes a run whose output is already written, in an order that keeps the output and its depfile
 * consistent. With --check only the output's comparison is committed and judged. Otherwise the
 * depfile's text is built and written beside its target first, then the output is committed, then
 * the depfile. If the depfile cannot be built or written, the output is abandoned.
 */
#include "finish_output.h"

#include "dep_file.h"
#include "messages.h"

namespace varnelle::cli {

namespace {

// The depfile is written as the output is: beside it, made final later.
bool WriteDepFile(const Options& options, const std::vector<std::string>& inputs, OutputFile& depfile) {
    // On success text holds the whole depfile; on failure problemPath names the path that
    // DepFileText refused.
    std::string text;
    std::string problemPath;
    if (!DepFileText(options.output, inputs, text, problemPath)) {
        ReportFileError(problemPath, "a name with a line break cannot be written in a depfile");
        return false;
    }
    // Short-circuiting means a failed Open skips the Write, and the error reported is the step
    // that failed.
    if (!depfile.Open(options.depfilePath) || !depfile.Write(text)) {
        ReportFileError(depfile.Name(), depfile.Error());
        return false;
    }
    return true;
}

// --check's answer: a file that does not hold what the command writes.
int ReportCheck(const Options& options, const OutputFile& output) {
    // An output that did not exist counts as changed, so both a missing file and a differing one
    // reach this report.
    if (!output.Unchanged()) {
        return ReportFileError(output.Name(), std::string(output.Existed() ? "out of date" : "missing") +
                                                  " (the command without --check writes it)");
    }
    if (options.verbose) {
        ReportWarning(output.Name(), "up to date");
    }
    return kExitSuccess;
}

}  // namespace

OutputFile::Mode OutputModeOf(const Options& options) {
    return options.check ? OutputFile::Mode::kCompare : OutputFile::Mode::kWrite;
}

std::vector<std::string> InputsOf(const Options& options) {
    // Standard input has no path a depfile could list.
    if (options.input == "-") {
        return {};
    }
    return {options.input};
}

int FinishOutput(const Options& options, OutputFile& output, const std::vector<std::string>& inputs) {
    if (options.check) {
        if (!output.Commit()) {
            return ReportFileError(output.Name(), output.Error());
        }
        return ReportCheck(options, output);
    }
    // Declared here so that it stays alive until its Commit below; it stays unopened when no
    // depfile is asked for.
    OutputFile depfile;
    if (!options.depfile.empty() && !WriteDepFile(options, inputs, depfile)) {
        output.Abandon();
        return kExitFailure;
    }
    // If the depfile's Commit below then fails, this output stays committed and the run still
    // exits with failure.
    if (!output.Commit()) {
        return ReportFileError(output.Name(), output.Error());
    }
    if (!options.depfile.empty() && !depfile.Commit()) {
        return ReportFileError(depfile.Name(), depfile.Error());
    }
    if (options.verbose && output.Unchanged()) {
        ReportWarning(output.Name(), "unchanged, left as it was");
    }
    return kExitSuccess;
}

}  // namespace varnelle::cli
