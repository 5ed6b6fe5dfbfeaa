#include "dep_file.h"

#include <algorithm>
#include <cctype>

namespace varnelle::cli {

namespace {

#ifdef _WIN32
// A drive's colon, as in "C:/web", which make and Ninja read as it stands.
bool IsDriveColon(const std::string& path, std::size_t at) {
    return at == 1 && std::isalpha(static_cast<unsigned char>(path[0]));
}
#else
bool IsDriveColon(const std::string&, std::size_t) {
    return false;
}
#endif

// The path as GNU make and Ninja read it back. A space or '#' gets a
// backslash, and the backslashes right before a space are doubled, so that
// they stay backslashes; '$' is doubled; a ':' gets a backslash, as make
// would otherwise take it for a rule's own colon. Other bytes, UTF-8 names
// among them, stand as they are.
std::string Escaped(std::string path) {
#ifdef _WIN32
    // Both read a backslash as an escape; Windows takes '/' as well.
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    std::string text;
    std::size_t backslashes = 0;
    for (std::size_t at = 0; at < path.size(); ++at) {
        const char c = path[at];
        if (c == ' ') {
            text.append(backslashes + 1, '\\');
        } else if (c == '#' || (c == ':' && !IsDriveColon(path, at))) {
            text += '\\';
        } else if (c == '$') {
            text += '$';
        }
        text += c;
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return text;
}

}  // namespace

bool DepFileText(const std::string& target, const std::vector<std::string>& inputs, std::string& text,
                 std::string& problemPath) {
    const auto holdsLineBreak = [](const std::string& path) { return path.find_first_of("\r\n") != std::string::npos; };
    if (holdsLineBreak(target)) {
        problemPath = target;
        return false;
    }
    const auto broken = std::find_if(inputs.begin(), inputs.end(), holdsLineBreak);
    if (broken != inputs.end()) {
        problemPath = *broken;
        return false;
    }
    text = Escaped(target) + ":";
    std::string phony;
    for (const std::string& input : inputs) {
        const std::string escaped = Escaped(input);
        text += " " + escaped;
        phony += escaped + ":\n";
    }
    text += "\n" + phony;
    return true;
}

}  // namespace varnelle::cli
