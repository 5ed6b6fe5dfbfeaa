#include "command_line.h"

#include <optional>
#include <string_view>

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
    return option == "--style" || option == "--output";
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
    return false;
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
            options.action = Action::kDecode;
        } else if (argument == "--skip-other") {
            options.skipOther = true;
        } else if (TakesValue(OptionName(argument))) {
            const std::optional<std::string_view> value = arguments.ValueOf(argument);
            if (!value || value->empty()) {
                problem = "option '" + std::string(argument) + "' needs a value";
                return false;
            }
            if (argument == "--output") {
                // "-" is standard output, as for the input.
                options.output = *value == "-" ? std::string() : std::string(*value);
            } else if (!ParseStyle(*value, options.mode)) {
                problem = "unknown style '" + std::string(*value) + "' (string or char)";
                return false;
            } else {
                styleGiven = true;
            }
        } else {
            problem = "unknown option '" + std::string(argument) + "'";
            return false;
        }
    }
    if (options.action == Action::kDecode && styleGiven) {
        problem = "--style is for converting; decoding reads both styles";
        return false;
    }
    if (options.action == Action::kConvert && options.skipOther) {
        problem = "--skip-other is for decoding";
        return false;
    }
    return true;
}

}  // namespace varnelle::cli
