// varnelle-convert: the converter for build steps, on the same core as the form.
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "error_reason.h"
#include "file_system.h"
#include "flash_commands.h"
#include "messages.h"
#include "page_stream.h"
#include "source_file.h"

#ifdef _WIN32
#include "utf16_text.h"
#endif

namespace {

using namespace varnelle;
using namespace varnelle::cli;

// The modes that read one input file open it here, and refuse it as the
// output too: written over, it would be lost before it was read.
int RunOnInputFile(const Options& options) {
    SourceFile input;
    if (options.input == "-") {
        input.OpenStandardInput();
    } else if (!input.Open(options.inputPath)) {
        return ReportFileError(options.input, ErrorReason(input.Error()));
    }
    const std::optional<FileIdentity> inputFile = IdentityOfOpenFile(input.Descriptor());
    if (!options.output.empty() && inputFile && inputFile == IdentityOf(options.outputPath)) {
        return ReportUsageError("--output names the input file '" + options.output + "'");
    }
    return options.action == Action::kGzip ? RunGzipArray(options, input) : RunPageStream(options, input);
}

int Run(const std::vector<std::string>& arguments) {
    Options options;
    std::string problem;
    if (!ParseCommandLine(arguments, options, problem)) {
        return ReportUsageError(problem);
    }
    switch (options.action) {
    case Action::kHelp:
        return PrintHelp();
    case Action::kVersion:
        return PrintVersion();
    case Action::kBundle:
        return RunWebBundle(options);
    default:
        return RunOnInputFile(options);
    }
}

}  // namespace

#ifdef _WIN32
// Taken as UTF-16, not through the ANSI code page, which would turn a name
// it cannot hold into a look-alike and so into another file.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        std::string argument;
        if (!Utf8FromWide(argv[i], argument)) {
            return ReportUsageError("argument " + std::to_string(i) + " is not valid Unicode text");
        }
        arguments.push_back(argument);
    }
    return Run(arguments);
}
#else
int main(int argc, char** argv) {
    return Run(std::vector<std::string>(argv, argv + argc));
}
#endif
