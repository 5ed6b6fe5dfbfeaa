// varnelle-convert: the converter for build steps, on the same core as the form.
#include <string>

#include "command_line.h"
#include "flash_commands.h"
#include "messages.h"
#include "page_stream.h"

int main(int argc, char** argv) {
    using namespace varnelle::cli;
    Options options;
    std::string problem;
    if (!ParseCommandLine(argc, argv, options, problem)) {
        return ReportUsageError(problem);
    }
    switch (options.action) {
    case Action::kHelp:
        return PrintHelp();
    case Action::kVersion:
        return PrintVersion();
    case Action::kGzip:
        return RunGzipArray(options);
    case Action::kBundle:
        return RunWebBundle(options);
    default:
        return RunPageStream(options);
    }
}
