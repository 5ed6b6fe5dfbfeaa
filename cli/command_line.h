#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "convert_style.h"

namespace varnelle::cli {

enum class Action { kConvert, kDecode, kGzip, kBundle, kHelp, kVersion };

struct Options {
    Action action = Action::kConvert;
    ConvertMode mode = kConvertString;
    bool skipOther = false;
    std::string input = "-";
    std::string output;  // empty for standard output ("-" on the command line)
    std::string name;    // --name: the C name to define; empty for one made from the input's
    std::string bundleDir;  // --bundle: the web folder to put into one header
    bool smallest = false;  // --smallest: gzip streams as small as zopfli makes them
    bool spa = false;       // --spa: the bundle gives /index.html for a path without extension that matches nothing
    std::string depfile;    // --depfile: where to write the make-style list of the files read
    bool check = false;     // --check: only tell whether --output holds what would be written
    bool verbose = false;   // --verbose: also say when --output was left as it was
    // The paths input, output, bundleDir and depfile name, each made once
    // from its text; empty where the text is.
    std::filesystem::path inputPath;
    std::filesystem::path outputPath;
    std::filesystem::path bundlePath;
    std::filesystem::path depfilePath;
};

// Reads the arguments after the program name (the first) into options;
// false, with problem telling what is wrong, for a command line that is not
// usable.
bool ParseCommandLine(const std::vector<std::string>& arguments, Options& options, std::string& problem);

}  // namespace varnelle::cli
