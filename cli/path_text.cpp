/*
 * Converts between std::filesystem paths and the program's text. On Windows, a command-line
 * argument is decoded from the ANSI code page into the UTF-16 path, and a path is encoded as UTF-8
 * for names or in the ANSI code page for messages. Elsewhere the path's native bytes pass through
 * unchanged both ways.
 */
#include "path_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace varnelle::cli {

#ifdef _WIN32

namespace {

// The first call, with no buffer, returns the length needed; the second fills a string of exactly
// that length. Because the length is given, no terminating null is read or added, and an empty
// text gives an empty result.
std::wstring WideFrom(const std::string& text, UINT codePage) {
    const int size = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// Works the same way as WideFrom, in the other direction.
std::string NarrowFrom(const std::wstring& wide, UINT codePage) {
    const int size =
        WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr,
                        nullptr);
    return text;
}

}  // namespace

std::filesystem::path PathFromArgument(const std::string& argument) {
    return std::filesystem::path(WideFrom(argument, CP_ACP));
}

std::string Utf8Text(const std::filesystem::path& path) {
    return NarrowFrom(path.native(), CP_UTF8);
}

std::string DisplayText(const std::filesystem::path& path) {
    return NarrowFrom(path.native(), CP_ACP);
}

#else

// Elsewhere a path is bytes, which are UTF-8 on any system set up today.
std::filesystem::path PathFromArgument(const std::string& argument) {
    return std::filesystem::path(argument);
}

std::string Utf8Text(const std::filesystem::path& path) {
    return path.native();
}

std::string DisplayText(const std::filesystem::path& path) {
    return path.native();
}

#endif

}  // namespace varnelle::cli
