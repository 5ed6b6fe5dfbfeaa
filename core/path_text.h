#pragma once

// The program's text is UTF-8 on every system: the command line's
// arguments are taken as UTF-8 (on Windows from their UTF-16), paths are
// named in it, and messages are written from it. These convert paths to
// and from that text; on Windows a path is UTF-16, so that any name reaches
// its own file.

#include <filesystem>
#include <string>

namespace varnelle {

// A path named in the program's text.
std::filesystem::path PathFromArgument(const std::string& argument);

// A path in the program's text: for messages, and as a web server's URL
// paths are. On Windows a name that is no valid UTF-16 shows U+FFFD.
std::string Utf8Text(const std::filesystem::path& path);

}  // namespace varnelle
