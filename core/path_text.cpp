#include "path_text.h"

#ifdef _WIN32
#include "utf16_text.h"
#endif

namespace varnelle {

std::filesystem::path PathFromArgument(const std::string& argument) {
#ifdef _WIN32
    return WideFromUtf8(argument);
#else
    return argument;  // a path is bytes, which are UTF-8 on any system set up today
#endif
}

std::string Utf8Text(const std::filesystem::path& path) {
#ifdef _WIN32
    std::string text;
    Utf8FromWide(path.native(), text);
    return text;
#else
    return path.native();
#endif
}

}  // namespace varnelle
