#pragma once

#include <string>

namespace varnelle::cli {

enum class Action { kConvert, kDecode, kHelp, kVersion };

struct Options {
    Action action = Action::kConvert;
    int mode = 0;  // a ConvertMode
    bool skipOther = false;
    std::string input = "-";
    std::string output;  // empty for standard output ("-" on the command line)
};

// Reads the arguments after the program name into options; false, with
// problem telling what is wrong, for a command line that is not usable.
bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& problem);

}  // namespace varnelle::cli
