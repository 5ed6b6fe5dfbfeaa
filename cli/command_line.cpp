/*
 * Parses the command line into Options in one pass. Each argument is the single input file, a
 * flag, or an option whose value comes from "=value" or the next argument, and SetValue checks and
 * stores that value. SetAction allows at most one of --decode, --gzip and --bundle, while --help
 * and --version end parsing at once. Only after every argument is read does CheckCombination test
 * how the options fit together, because styleGiven and fileGiven are known only then. Finally each
 * path text is turned into a filesystem path.
 */
#include "command_line.h"

#include <iterator>
#include <utility>

#include "c_identifier.h"
#include "path_text.h"

namespace varnelle::cli {

namespace {

bool TakesValue(const std::string& option) {
    // Only these options read a value, so a flag written as "--smallest=x" matches none of them
    // and is reported as unknown.
    return option == "--style" || option == "--output" || option == "--name" || option == "--bundle" ||
           option == "--depfile";
}

// "string, char or progmem"
std::string StyleNames() {
    std::string names;
    for (const Style& style : kStyles) {
        if (!names.empty()) {
            // The address comparison finds the last entry of kStyles, so that entry alone is
            // joined by " or ".
            names += &style == std::end(kStyles) - 1 ? " or " : ", ";
        }
        names += style.name;
    }
    return names;
}

// What the options ask for together must make sense; the first rule broken
// is the problem.
bool CheckCombination(const Options& options, bool styleGiven, bool fileGiven, std::string& problem) {
    const bool flash = options.action == Action::kGzip || options.action == Action::kBundle;
    const bool decode = options.action == Action::kDecode;
    const bool convert = options.action == Action::kConvert;
    // Used only in the first rule, which can be broken only when flash holds, so convert and
    // decode never show it.
    const std::string flashOption = options.action == Action::kGzip ? "--gzip" : "--bundle";
    const std::pair<bool, std::string> rules[] = {
        {flash && (styleGiven || options.skipOther), flashOption + " takes no --style or --skip-other"},
        {options.action == Action::kBundle && fileGiven, "--bundle takes a folder, not an input file"},
        {!flash && options.smallest, "--smallest is for --gzip and --bundle"},
        {!flash && options.spa, "--spa is for --bundle"},
        {decode && !options.name.empty(), "--name is for converting"},
        {decode && styleGiven, "--style is for converting; decoding reads every style"},
        {convert && !options.name.empty() && options.mode != kConvertProgmem,
         "--name is for --style progmem, --gzip and --bundle"},
        {convert && options.skipOther, "--skip-other is for decoding"},
        // A depfile names the output as its target; what --check compares with is the output file.
        {!options.depfile.empty() && options.output.empty(), "--depfile needs --output, the file it names"},
        {options.check && options.output.empty(), "--check needs --output, the file to compare with"},
        {!options.depfile.empty() && options.depfile == options.output, "--depfile and --output name one file"},
    };
    // Rules are checked in their order, so when several are broken the earliest one's message is
    // the one reported.
    for (const auto& [broken, message] : rules) {
        if (broken) {
            problem = message;
            return false;
        }
    }
    return true;
}

// The one thing a run does; asking for two is a mistake, not the last one winning.
bool SetAction(Options& options, Action action, std::string& problem) {
    // kConvert is the default rather than a choice, so any action may replace it, and repeating
    // the same action, as in "--gzip --gzip", is accepted.
    if (options.action != Action::kConvert && options.action != action) {
        problem = "--decode, --gzip and --bundle do not go together";
        return false;
    }
    options.action = action;
    return true;
}

// Takes the value of an option that has one; false, with problem, for a
// value it refuses.
bool SetValue(const std::string& option, const std::string& value, Options& options, bool& styleGiven,
              std::string& problem) {
    if (option == "--output") {
        // "-" is standard output, as for the input.
        options.output = value == "-" ? std::string() : value;
    } else if (option == "--depfile") {
        options.depfile = value;
    } else if (option == "--name") {
        // The message prefers the keyword reason, then the reserved one, and otherwise says the
        // value is not a C identifier.
        if (!IsCIdentifier(value) || IsReservedCName(value)) {
            const char* why = IsCKeyword(value)        ? "is a keyword of C or C++"
                              : IsReservedCName(value) ? "is kept by C++ for itself (\"__\", or '_' and a capital)"
                                                       : "is not a C identifier";
            problem = "--name '" + value + "' " + why;
            return false;
        }
        options.name = value;
    } else if (option == "--bundle") {
        // --bundle sets the action as well as the folder, so it clashes with --decode and --gzip
        // just as they clash with each other.
        if (!SetAction(options, Action::kBundle, problem)) {
            return false;
        }
        options.bundleDir = value;
    } else if (const Style* style = FindStyle(value)) {
        options.mode = style->mode;
        styleGiven = true;
    } else {
        problem = "unknown style '" + value + "' (" + StyleNames() + ")";
        return false;
    }
    return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& arguments, Options& options, std::string& problem) {
    bool styleGiven = false;
    bool fileGiven = false;
    bool optionsEnded = false;
    for (std::size_t next = 1; next < arguments.size(); ++next) {
        std::string argument = arguments[next];
        // A lone "-" is not an option, so it names standard input as the file; after "--" every
        // argument is a file.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        const std::size_t equals = argument.find('=');
        if (!isOption) {
            // A second non-option argument is refused, even one given after "--".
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
            // Help and version return at once, skipping any later arguments and the combination
            // checks.
            return true;
        } else if (argument == "--version") {
            options.action = Action::kVersion;
            return true;
        } else if (argument == "--decode" || argument == "--gzip") {
            if (!SetAction(options, argument == "--decode" ? Action::kDecode : Action::kGzip, problem)) {
                return false;
            }
        } else if (argument == "--smallest") {
            options.smallest = true;
        } else if (argument == "--skip-other") {
            options.skipOther = true;
        } else if (argument == "--spa") {
            options.spa = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (TakesValue(argument.substr(0, equals))) {
            // The value comes after "=" or as the next argument.
            std::string value;
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
                // The name is cut back to before "=", so "--style=char" is handled as --style with
                // the value "char".
                argument.resize(equals);
            } else if (next + 1 < arguments.size()) {
                value = arguments[++next];
            }
            // An empty value, from "--name=" or from an option given last, is refused the same
            // way.
            if (value.empty()) {
                problem = "option '" + argument + "' needs a value";
                return false;
            }
            if (!SetValue(argument, value, options, styleGiven, problem)) {
                return false;
            }
        } else {
            problem = "unknown option '" + argument + "'";
            return false;
        }
    }
    if (!CheckCombination(options, styleGiven, fileGiven, problem)) {
        return false;
    }
    // An empty text, as for output meaning standard output, stays an empty path instead of going
    // through PathFromArgument.
    for (auto [text, path] :
         {std::pair{&options.input, &options.inputPath}, std::pair{&options.output, &options.outputPath},
          std::pair{&options.bundleDir, &options.bundlePath}, std::pair{&options.depfile, &options.depfilePath}}) {
        *path = text->empty() ? std::filesystem::path() : PathFromArgument(*text);
    }
    return true;
}

}  // namespace varnelle::cli
