/*
 * Checks and builds ASCII C identifiers. IsCIdentifier tests a name as given, and
 * IdentifierFromPath derives one from the last component of a path.
 */
#include "c_identifier.h"

namespace varnelle::cli {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsCIdentifier(std::string_view text) {
    // Empty text and a leading digit are refused here; keywords and reserved names are not
    // checked.
    if (text.empty() || IsAsciiDigit(text.front())) {
        return false;
    }
    for (const char c : text) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') {
            return false;
        }
    }
    return true;
}

std::string IdentifierFromPath(std::string_view path) {
    // For "-", and for a path ending in a slash, the name is empty and the result is "page".
    const std::string_view name = path == "-" ? std::string_view() : FileName(path);
    // Every run of other bytes becomes one '_', none at the start: C++
    // keeps names with "__" or a leading '_' for itself.
    std::string identifier;
    for (const char c : name) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
            identifier += c;
        } else if (!identifier.empty() && identifier.back() != '_') {
            identifier += '_';
        }
    }
    if (identifier.empty()) {
        return "page";
    }
    // For example, "404.html" gives "404_html", which starts with a digit and so becomes
    // "page_404_html".
    return IsAsciiDigit(identifier.front()) ? "page_" + identifier : identifier;
}

}  // namespace varnelle::cli
