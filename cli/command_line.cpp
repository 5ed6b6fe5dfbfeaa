#include "command_line.h"

#include <optional>
#include <string_view>

#include "c_identifier.h"
#include "line_converter.h"

namespace varnelle::cli {

namespace {

// Walks the arguments; an option's value may follow it or come after "=".
class ArgumentReader {
public:
    ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

    bool Done() const { return next_ >= argc_; }
    std::string_view Next() { return argv_[next_++]; }
    std::optional<std::string_view> ValueOf(std::string_view& argument) {
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            std::string_view value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
            return value;
        }
        if (Done()) {
            return std::nullopt;
        }
        return Next();
    }

private:
    int argc_;
    const char* const* argv_;
    int next_ = 1;
};

bool TakesValue(std::string_view option) {
    return option == "--style" || option == "--output" || option == "--name" || option == "--bundle";
}

std::string_view OptionName(std::string_view argument) {
    return argument.substr(0, argument.find('='));
}

bool ParseStyle(std::string_view value, int& mode) {
    if (value == "string") {
        mode = kConvertString;
        return true;
    }
    if (value == "char") {
        mode = kConvertChar;
        return true;
    }
    if (value == "progmem") {
        mode = kConvertProgmem;
        return true;
    }
    return false;
}

// What the options ask for together must make sense.
bool CheckCombination(const Options& options, bool styleGiven, bool fileGiven, std::string& problem) {
    if (options.action == Action::kGzip || options.action == Action::kBundle) {
        const char* const what = options.action == Action::kGzip ? "--gzip" : "--bundle";
        if (styleGiven || options.skipOther) {
            problem = std::string(what) + " takes no --style or --skip-other";
            return false;
        }
        if (options.action == Action::kBundle && fileGiven) {
            problem = "--bundle takes a folder, not an input file";
            return false;
        }
        return true;
    }
    if (options.smallest) {
        problem = "--smallest is for --gzip and --bundle";
        return false;
    }
    if (options.spa) {
        problem = "--spa is for --bundle";
        return false;
    }
    if (options.action == Action::kDecode && !options.name.empty()) {
        problem = "--name is for converting";
        return false;
    }
    if (options.action == Action::kDecode && styleGiven) {
        problem = "--style is for converting; decoding reads every style";
        return false;
    }
    if (options.action == Action::kConvert && !options.name.empty() && options.mode != kConvertProgmem) {
        problem = "--name is for --style progmem, --gzip and --bundle";
        return false;
    }
    if (options.action == Action::kConvert && options.skipOther) {
        problem = "--skip-other is for decoding";
        return false;
    }
    return true;
}

// The one thing a run does; asking for two is a mistake, not the last one winning.
bool SetAction(Options& options, Action action, std::string& problem) {
    if (options.action != Action::kConvert && options.action != action) {
        problem = "--decode, --gzip and --bundle do not go together";
        return false;
    }
    options.action = action;
    return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& problem) {
    ArgumentReader arguments(argc, argv);
    bool styleGiven = false;
    bool fileGiven = false;
    bool optionsEnded = false;
    while (!arguments.Done()) {
        std::string_view argument = arguments.Next();
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (fileGiven) {
                problem = "more than one input file";
                return false;
            }
            options.input = argument;
            fileGiven = true;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.action = Action::kHelp;
            return true;
        } else if (argument == "--version") {
            options.action = Action::kVersion;
            return true;
        } else if (argument == "--decode") {
            if (!SetAction(options, Action::kDecode, problem)) {
                return false;
            }
        } else if (argument == "--gzip") {
            if (!SetAction(options, Action::kGzip, problem)) {
                return false;
            }
        } else if (argument == "--smallest") {
            options.smallest = true;
        } else if (argument == "--skip-other") {
            options.skipOther = true;
        } else if (argument == "--spa") {
            options.spa = true;
        } else if (TakesValue(OptionName(argument))) {
            const std::optional<std::string_view> value = arguments.ValueOf(argument);
            if (!value || value->empty()) {
                problem = "option '" + std::string(argument) + "' needs a value";
                return false;
            }
            if (argument == "--output") {
                // "-" is standard output, as for the input.
                options.output = *value == "-" ? std::string() : std::string(*value);
            } else if (argument == "--name") {
                if (!IsCIdentifier(*value)) {
                    problem = "--name '" + std::string(*value) + "' is not a C identifier";
                    return false;
                }
                options.name = *value;
            } else if (argument == "--bundle") {
                if (!SetAction(options, Action::kBundle, problem)) {
                    return false;
                }
                options.bundleDir = *value;
            } else if (!ParseStyle(*value, options.mode)) {
                problem = "unknown style '" + std::string(*value) + "' (string, char or progmem)";
                return false;
            } else {
                styleGiven = true;
            }
        } else {
            problem = "unknown option '" + std::string(argument) + "'";
            return false;
        }
    }
    return CheckCombination(options, styleGiven, fileGiven, problem);
}


}  // namespace varnelle::cli
