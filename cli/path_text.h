#pragma once

// std::filesystem paths to and from the text the program talks in. On
// Windows a path is UTF-16 inside while the command line and the console
// use the ANSI code page, so each way is converted explicitly there.

#include <filesystem>
#include <string>

namespace varnelle::cli {

// A path as given on the command line.
std::filesystem::path PathFromArgument(const std::string& argument);

// A name as UTF-8, as a web server's URL paths are.
std::string Utf8Text(const std::filesystem::path& path);

// A path for a message on standard error.
std::string DisplayText(const std::filesystem::path& path);

}  // namespace varnelle::cli
