#include "path_text.h"

#include "utf16_text.h"

namespace varnelle {

#ifdef _WIN32

std::filesystem::path PathFromArgument(const std::string& argument) {
    return std::filesystem::path(WideFromUtf8(argument));
}

std::string Utf8Text(const std::filesystem::path& path) {
    std::string text;
    Utf8FromWide(path.native(), text);  // a name that is no valid UTF-16 shows U+FFFD
    return text;
}

#else

// Elsewhere a path is bytes, which are UTF-8 on any system set up today.
std::filesystem::path PathFromArgument(const std::string& argument) {
    return std::filesystem::path(argument);
}

std::string Utf8Text(const std::filesystem::path& path) {
    return path.native();
}

#endif

NativePath NativePathOf(const std::string& argument) {
    return PathFromArgument(argument).native();
}

std::string DisplayText(const std::filesystem::path& path) {
    return Utf8Text(path);
}

}  // namespace varnelle
